#pragma once
// The pause box of a running script (pause statements, "Falsche Eingabe",
// "Abbruch: Fehler 1"): a message and one bold "<Ok>" on light grey, opened
// at the shared DialogPosition, which keeps where the user leaves it.

#include <QDialog>
#include <QFont>

class QLabel;
class QPushButton;

namespace dialogs {

// The box font: the work area's size, 2, 3 or 4 points smaller on screens
// more than 1000, 1200 or 1400 pixels high.
int scriptBoxFontSize(int workAreaFontSize, int screenHeight);
// The look both script boxes share: modal, the scaled work-area font, light grey.
// Returns the font it set.
QFont styleScriptBox(QDialog& box, const QFont& workAreaFont, int screenHeight);

class PauseDialog : public QDialog {
    Q_OBJECT
public:
    PauseDialog(const QString& message, const QFont& workAreaFont, int screenHeight,
                QWidget* parent = nullptr);

    // After exec(): whether Esc closed the box.
    bool escaped() const { return m_escaped; }

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void done(int r) override;

protected:
    // Only the Esc key counts as Esc; the window's close box just closes the box.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_escaped = false;
};

} // namespace dialogs
