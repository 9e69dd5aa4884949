// The keys of presentation remotes in the real main window, offscreen: they
// page while the stage has the keys, typing into a gap field never pages or
// blacks out, and "." covers the whole window until the next key.

#include "tform1_testsupport.h"

#include "runner/packwindow.h"
#include "system/jpegdecoder.h"

#include <QLineEdit>
#include <QTest>

namespace {

using tform1test::MainWindowTest;

class FolderPackWindow : public runner::PackWindow {
public:
    FolderPackWindow(QString folder, QStringList lines)
        : m_folder(std::move(folder)), m_lines(std::move(lines)) {}
    void extractShow() override {}
    bool extractFailed() const override { return false; }
    QString extractionFolder() const override { return m_folder; }
    QStringList archiveLines() const override { return m_lines; }

private:
    QString m_folder;
    QStringList m_lines;
};

QWidget* blackCover(runner::TForm1& form) {
    return form.findChild<QWidget*>(QStringLiteral("BlackCover"));
}

TEST_F(MainWindowTest, PresenterKeysPageButNeverFromAGapField) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        ASSERT_TRUE(
            platform::JpegDecoder().encodeFile(image, folder + QLatin1Char('/') + QLatin1String(name)));
    }
    FolderPackWindow pack(folder,
                          {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);

    QTest::keyClick(form.get(), Qt::Key_PageDown);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/3"));
    QTest::keyClick(form.get(), Qt::Key_Space);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("3/3"));
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/3"));

    // A gap field with the focus takes the keys as text.
    QLineEdit* field = form->gapFields.at(0);
    field->show();
    field->raise();
    field->setFocus();
    ASSERT_EQ(form->focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("3.5 "));
    for (const Qt::Key k : {Qt::Key_Backspace, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(field, k);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/3"));
    EXPECT_EQ(field->text(), QStringLiteral("3.5"));
    ASSERT_NE(blackCover(*form), nullptr);
    EXPECT_TRUE(blackCover(*form)->isHidden());
    EXPECT_TRUE(m_dialogs.messages().isEmpty());

    // Back on the stage "." covers everything; the next key only uncovers.
    field->hide();
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_Period);
    QWidget* cover = blackCover(*form);
    EXPECT_FALSE(cover->isHidden());
    EXPECT_EQ(cover->geometry(), form->rect());
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    EXPECT_TRUE(cover->isHidden());
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/3"));
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("3/3"));

    // Back to the start screen the cover is gone even when it was up.
    QTest::keyClick(form.get(), Qt::Key_Period);
    form->FormKeyUp(Qt::Key_Escape, Qt::NoModifier); // uncovers
    form->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(form->state().show.showRunning);
    EXPECT_TRUE(cover->isHidden());
}

} // namespace
