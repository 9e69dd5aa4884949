#pragma once
// The formula input box of intex1 / intex2: a prompt, an edit field (at most
// 255 characters, pre-filled and selected, 2 points larger) and "<Ok>".
// Opened at the shared DialogPosition, 45 average characters wide.

#include <QDialog>
#include <QFont>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {

class TextInputDialog : public QDialog {
    Q_OBJECT
public:
    TextInputDialog(const QString& caption, const QString& prompt, const QString& initialText,
                    const QFont& workAreaFont, int screenHeight, QWidget* parent = nullptr);

    // After exec(): whether "<Ok>" (or Enter) closed it, and the text: the
    // edited one after "<Ok>", the initial one otherwise.
    bool okPressed() const { return m_ok; }
    bool escaped() const { return m_escaped; }
    QString text() const;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void done(int r) override;

protected:
    // Only the Esc key counts as Esc; the window's close box just closes the box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_initial;
    bool m_ok = false;
    bool m_escaped = false;
};

} // namespace dialogs
