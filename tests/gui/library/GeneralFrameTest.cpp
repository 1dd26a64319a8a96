/*
 * Tests the general page of a device type. GeneralRig gives a LuDevice a name "Spot", a two-line
 * description and a red 32x32 BMP picture, then builds a TGeneralFrame over it. The name and
 * description are written back only when their field is left or leavePage() is called: the name is
 * cut to 32 characters and the description is split into one string per line, capped at 1000
 * characters. The Change button opens "PictureFileDlg" and keeps a new picture only if the file is
 * a BMP that decodes and is not too large; otherwise a message names the path and the old picture
 * stays.
 */
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "library/PictureFile.h"
#include "library/frGeneral.h"
#include "support/GuiTesting.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// A solid-coloured 32x32 image saved as BMP. The same colour gives the same bytes, so results can
// be compared directly with device.picture.
Bytes bitmapOf(Qt::GlobalColor colour) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(colour);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return Bytes(buffer.data().begin(), buffer.data().end());
}

struct GeneralRig {
  GeneralRig() {
    device.name = "Spot";
    device.description = {"First line", "Second line"};
    device.picture = bitmapOf(Qt::red);
    page.refreshFromType();
  }

  QLineEdit& name() { return childOf<QLineEdit>(page, "NameEdit"); }
  QPlainTextEdit& memo() { return childOf<QPlainTextEdit>(page, "DescriptionMemo"); }
  // Pixel (10,10) lies inside the 32x32 picture, so its colour tells which picture the icon shows;
  // red is the rig's picture and blue the replacement.
  QColor iconColour() { return childOf<QLabel>(page, "IconImage").pixmap().toImage().pixelColor(10, 10); }

  LuDevice device;
  TGeneralFrame page{device, nullptr};
};

}  // namespace

class GeneralFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheType() {
    GeneralRig rig;
    QCOMPARE(rig.name().text(), "Spot");
    QCOMPARE(rig.memo().toPlainText(), "First line\nSecond line");
    QCOMPARE(rig.iconColour(), QColor(Qt::red));
    QCOMPARE(childOf<QWidget>(rig.page, "ResetList").property("title").toString(), "Reset");
  }

  // Typing alone leaves the device unchanged; the name is taken only when Tab moves focus away.
  // The long name is cut to its first 32 characters, "A name much longer than thirty-t".
  void nameIsTakenWhenTheFieldIsLeft() {
    GeneralRig rig;
    QVERIFY(showActive(rig.page));
    rig.name().setFocus();
    rig.name().selectAll();
    QTest::keyClicks(&rig.name(), "Wash");
    QCOMPARE(rig.device.name, "Spot");
    QTest::keyClick(&rig.name(), Qt::Key_Tab);
    QCOMPARE(rig.device.name, "Wash");
    typeInto(rig.page, "NameEdit", "A name much longer than thirty-two characters", Finish::Enter);
    QCOMPARE(rig.device.name, "A name much longer than thirty-t");
  }

  // The final Return leaves an empty last line, which is dropped, so "Zoom\nGobo\n" becomes two
  // strings.
  void descriptionIsTakenWhenTheMemoIsLeftOneStringPerLine() {
    GeneralRig rig;
    QVERIFY(showActive(rig.page));
    rig.memo().setFocus();
    rig.memo().selectAll();
    QTest::keyClicks(&rig.memo(), "Zoom");
    QTest::keyClick(&rig.memo(), Qt::Key_Return);
    QTest::keyClicks(&rig.memo(), "Gobo");
    QTest::keyClick(&rig.memo(), Qt::Key_Return);
    QCOMPARE(rig.device.description, (std::vector<std::string>{"First line", "Second line"}));
    QTest::keyClick(&rig.memo(), Qt::Key_Tab);
    QCOMPARE(rig.device.description, (std::vector<std::string>{"Zoom", "Gobo"}));
  }

  // The memo itself refuses text beyond 1000 characters, so only 10 of the 20 b's go in. With no
  // line break, the text is stored as one string of 1000 characters.
  void descriptionHoldsAtMost1000Characters() {
    GeneralRig rig;
    rig.memo().setPlainText(QString(990, 'a'));
    rig.memo().moveCursor(QTextCursor::End);
    rig.memo().insertPlainText(QString(20, 'b'));
    QCOMPARE(rig.memo().toPlainText(), QString(990, 'a') + QString(10, 'b'));
    rig.page.leavePage();
    QCOMPARE(rig.device.description.front().size(), 1000u);
  }

  void leavingThePageTakesWhatIsStillBeingTyped() {
    GeneralRig rig;
    rig.name().setText("Scanner");
    // An empty line inside the text is kept as an empty string but the trailing newline adds none;
    // a cleared memo gives an empty description.
    rig.memo().setPlainText("One\n\nThree\n");
    rig.page.leavePage();
    QCOMPARE(rig.device.name, "Scanner");
    QCOMPARE(rig.device.description, (std::vector<std::string>{"One", "", "Three"}));
    rig.memo().clear();
    rig.page.leavePage();
    QVERIFY(rig.device.description.empty());
  }

  void refreshShowsTheTypeAsItIsNow() {
    GeneralRig rig;
    rig.device.name = "Other";
    rig.device.description = {};
    rig.device.picture.clear();
    // Column 1 of ValuesGrid shows the value passed to reset.set, here 99. A cleared picture
    // leaves the icon label with a null pixmap.
    rig.device.reset.active = true;
    rig.device.reset.set(9, 99);
    rig.page.refreshFromType();
    QCOMPARE(rig.name().text(), "Other");
    QCOMPARE(rig.memo().toPlainText(), "");
    QVERIFY(childOf<QLabel>(rig.page, "IconImage").pixmap().isNull());
    QCOMPARE(ColumnOf(childOf<QTableWidget>(rig.page, "ValuesGrid"), 1), QStringList{"99"});
  }

  void changeTakesABitmapFile() {
    GeneralRig rig;
    TempDir dir;
    writeBytes(dir / "blue.bmp", bitmapOf(Qt::blue));
    // The file dialog is answered before the click, because the click does not return until the
    // dialog closes.
    const auto seen = AnswerFileDialog("PictureFileDlg", dir / "blue.bmp");
    Click(rig.page, "ChangeBtn");
    QVERIFY(seen->answered);
    QCOMPARE(rig.device.picture, bitmapOf(Qt::blue));
    QCOMPARE(rig.iconColour(), QColor(Qt::blue));
  }

  // Three refusals: a real PNG, which is not BMP; bytes over kMaxPictureBytes; and 200 bytes that
  // do not decode as a BMP. All are written to a file ending in .bmp, so the refusal depends on
  // the contents, not the name.
  void changeRefusesWhatIsNoUsableBitmapAndKeepsTheOldPicture_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    const Bytes tooLarge = samplePicture(kMaxPictureBytes + 1, 1);
    const Bytes garbled = samplePicture(200, 2);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    // Converts Bytes into the QByteArray the data column holds.
    const auto bytes = [](const Bytes& data) {
      return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    };
    QTest::newRow("PNG") << png << "The file is not a BMP picture:";
    QTest::newRow("larger than 1 MiB") << bytes(tooLarge) << "The picture is larger than 1 MiB:";
    QTest::newRow("BMP that does not decode") << bytes(garbled) << "The file is not a BMP picture:";
  }

  void changeRefusesWhatIsNoUsableBitmapAndKeepsTheOldPicture() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    GeneralRig rig;
    const Bytes old = rig.device.picture;
    TempDir dir;
    writeBytes(dir / "picture.bmp", Bytes(contents.begin(), contents.end()));
    AnswerFileDialog("PictureFileDlg", dir / "picture.bmp");
    const auto refusal = AnswerModal("YesOkBtn");
    Click(rig.page, "ChangeBtn");
    QVERIFY(refusal->answered);
    QVERIFY2(refusal->texts.join('\n').contains(message), qPrintable(refusal->texts.join('\n')));
    // The refusal must name the full path of the chosen file.
    QVERIFY(refusal->texts.join('\n').contains(QString::fromStdString((dir / "picture.bmp").string())));
    QCOMPARE(rig.device.picture, old);
    QCOMPARE(rig.iconColour(), QColor(Qt::red));
  }

  void cancellingTheFileDialogKeepsThePicture() {
    GeneralRig rig;
    const Bytes old = rig.device.picture;
    // Escape cancels the file dialog, so no file is read and the picture is unchanged.
    WhenModalShows([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    Click(rig.page, "ChangeBtn");
    QCOMPARE(rig.device.picture, old);
  }

  void readersFindEveryControl() {
    GeneralRig rig;
    // The demo spot fills the reset list, so its Add button's accessible name shows the "Reset"
    // group prefix.
    rig.device = demoSpot();
    rig.page.refreshFromType();
    QVERIFY(showActive(rig.page));
    QVERIFY2(accessibilityProblems(rig.page).isEmpty(), qPrintable(accessibilityProblems(rig.page).join("; ")));
    QCOMPARE(childOf<QPushButton>(rig.page, "AddBtn").accessibleName(), "Reset Add");
    SaveScreenshot(rig.page, "general-page.png");
  }
};

int runGeneralFrameTests(int argc, char** argv) {
  GeneralFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GeneralFrameTest.moc"
