/*
 * Tests TWheelFrame, a page that edits a LuGobo: the wheel's channel settings, two controller rows
 * and a palette of slots, each with a name, BMP picture bytes and a value. WheelPage owns a
 * LuDevice and a frame built over its colour1, so each test drives buttons, cell editors and the
 * picture file dialog, then compares both the grid and the slots vector. Picture files are written
 * into a TempDir from bitmaps that bitmapOf encodes in memory. pickPictureFile and AnswerModal
 * only register answers, so they must be called before the click that opens their dialog.
 */
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "PageTesting.h"
#include "Suites.h"
#include "library/frWheel.h"
#include "support/GuiTesting.h"
#include "support/TestFiles.h"

namespace {

// Encodes a solid 16x16 image as BMP bytes in memory, so a test can write them to a file and later
// compare the slot's stored picture with them byte for byte.
Bytes bitmapOf(Qt::GlobalColor colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return Bytes(bytes.begin(), bytes.end());
}

// Brace order for LuIcon is name, picture bytes, value, the same order the comparisons below use.
LuIcon slot(const char* name, std::int32_t value, Qt::GlobalColor colour) { return {name, bitmapOf(colour), value}; }

// An active wheel on channel 6 with three slots out of value order.
LuDevice wheelType() {
  LuDevice device;
  device.colour1.wheel.active = true;
  device.colour1.wheel.channel = 6;
  // The values 0, 40, 20 keep the rows out of value order, which the sorting test depends on.
  device.colour1.slots = {slot("Open", 0, Qt::white), slot("Red", 40, Qt::red), slot("Blue", 20, Qt::blue)};
  return device;
}

// The page goes first, while the type it edits is still there.
struct WheelPage {
  // The default argument builds a fresh wheel for each page, and device is moved in before the
  // page is constructed.
  explicit WheelPage(LuDevice type = wheelType()) : device(std::move(type)) {}

  QTableWidget& grid() { return childOf<QTableWidget>(page, "PaletteGrid"); }
  QPushButton& button(const char* name) { return childOf<QPushButton>(page, name); }
  // Clicks go through QAbstractButton so the same helper works for check boxes and push buttons.
  void click(const char* name) { QTest::mouseClick(&childOf<QAbstractButton>(page, name), Qt::LeftButton); }
  QStringList shownNames() {
    QStringList names;
    // Column 1 holds the names, column 0 the one-based position and column 2 the value.
    for (int row = 0; row < grid().rowCount(); ++row) names << grid().item(row, 1)->text();
    return names;
  }
  // The picture label holds a non-null pixmap only while the current slot's picture decodes.
  bool showsPicture() {
    const QPixmap picture = childOf<QLabel>(page, "PictureLbl").pixmap();
    return !picture.isNull();
  }
  // Reads the model, not the grid, so tests can tell what was stored from what is shown.
  const std::vector<LuIcon>& slots() const { return device.colour1.slots; }

  LuDevice device;
  // Declared after device so that device.colour1 already exists when the page binds to it; the
  // null parent makes the page a top-level widget owned by this struct.
  TWheelFrame page{device.colour1, "Color palette", nullptr};
};

// Picks the file in the picture dialog the next click opens.
void pickPictureFile(const std::filesystem::path& file) {
  WhenModal([file](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    // The handler declines any modal window that is not the dialog named PictureFileDlg.
    if (dialog == nullptr || dialog->objectName() != "PictureFileDlg") return false;
    dialog->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(dialog)->accept();
    return true;
  });
}

// Types into a grid cell through its editor, as the user does; the grid takes the text once
// the editor has closed.
[[nodiscard]] bool typeIntoCell(QTableWidget& grid, int row, int column, const QString& text) {
  // Focus and the current cell are set first so that editItem opens an editor which takes keyboard
  // focus; the focus widget is then that line edit.
  grid.setFocus();
  grid.setCurrentCell(row, column);
  grid.editItem(grid.item(row, column));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // If no line edit took focus nothing is typed; nodiscard makes callers check this.
  if (editor == nullptr) return false;
  // Enter closes the editor, which is when the grid takes the text.
  typeInto(*editor, text, Finish::Enter);
  return true;
}

}  // namespace

class WheelFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The new slot is named after the file without its extension, "Amber 2.bmp" giving "Amber 2",
  // starts at value 0, goes to the end and becomes current row 3.
  void addTakesABitmapAsANewSlotNamedAfterIt() {
    TempDir folder;
    const Bytes amber = bitmapOf(Qt::darkYellow);
    writeBytes(folder / "Amber 2.bmp", amber);
    WheelPage wheel;
    pickPictureFile(folder / "Amber 2.bmp");
    wheel.click("AddBtn");
    QCOMPARE(wheel.slots().size(), 4u);
    QCOMPARE(wheel.slots().back(), (LuIcon{"Amber 2", amber, 0}));
    QCOMPARE(wheel.grid().rowCount(), 4);
    QCOMPARE(wheel.grid().currentRow(), 3);
    QVERIFY(wheel.showsPicture());
  }

  void changeReplacesTheCurrentSlotsPictureAndName() {
    TempDir folder;
    const Bytes green = bitmapOf(Qt::green);
    writeBytes(folder / "Green.bmp", green);
    WheelPage wheel;
    wheel.grid().setCurrentCell(1, 1);
    pickPictureFile(folder / "Green.bmp");
    wheel.click("ChangeBtn");
    // Change swaps the name and picture bytes but keeps the slot's value 40 and its place.
    QCOMPARE(wheel.slots()[1], (LuIcon{"Green", green, 40}));
    QCOMPARE(wheel.shownNames(), (QStringList{"Open", "Green", "Blue"}));
    QCOMPARE(wheel.grid().currentRow(), 1);
  }

  void removeDeletesTheCurrentSlot() {
    WheelPage wheel;
    wheel.grid().setCurrentCell(2, 1);
    // Removing the last row, index 2, makes the new last row, index 1, current.
    wheel.click("RemoveBtn");
    QCOMPARE(wheel.shownNames(), (QStringList{"Open", "Red"}));
    QCOMPARE(wheel.slots().size(), 2u);
    QCOMPARE(wheel.grid().currentRow(), 1);
    wheel.click("RemoveBtn");
    wheel.click("RemoveBtn");
    // With no slots left, Remove and Change are disabled and the picture label is cleared.
    QVERIFY(wheel.slots().empty());
    QVERIFY(!wheel.button("RemoveBtn").isEnabled());
    QVERIFY(!wheel.button("ChangeBtn").isEnabled());
    QVERIFY(!wheel.showsPicture());
  }

  void unusableFilesAreRefusedKeepingTheOldPicture_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // Three refusals: plain text, a "BM" start followed by 40 bytes that do not decode, and "BM"
    // plus 1048576 zero bytes, which is two bytes over 1 MiB.
    QTest::newRow("text") << QByteArray("just some text, not a picture at all") << "The file is not a BMP picture:";
    QTest::newRow("BMP start, no pixels") << QByteArray("BM").append(40, '\x01') << "The file is not a BMP picture:";
    QTest::newRow("larger than 1 MiB") << QByteArray("BM").append(1024 * 1024, '\0')
                                       << "The picture is larger than 1 MiB:";
  }

  void unusableFilesAreRefusedKeepingTheOldPicture() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TempDir folder;
    writeBytes(folder / "bad.bmp", Bytes(content.begin(), content.end()));
    WheelPage wheel;
    // The whole gobo is copied before the clicks so that any change to it fails the comparison.
    const LuGobo before = wheel.device.colour1;
    // Both buttons are tried on the same page, and each pass registers its own file pick and
    // message answer.
    for (const char* button : {"ChangeBtn", "AddBtn"}) {
      pickPictureFile(folder / "bad.bmp");
      const auto refusal = AnswerModal("YesOkBtn");
      wheel.click(button);
      QTRY_VERIFY(refusal->answered);
      QVERIFY2(refusal->texts.join("\n").contains(message), qPrintable(refusal->texts.join("\n")));
      QCOMPARE(wheel.device.colour1, before);
      QCOMPARE(wheel.grid().rowCount(), 3);
    }
  }

  void addStopsAt24Slots() {
    TempDir folder;
    writeBytes(folder / "Last.bmp", bitmapOf(Qt::gray));
    LuDevice type = wheelType();
    // resize pads the three slots to 23 with copies of one slot, so a single Add reaches the limit
    // of 24.
    type.colour1.slots.resize(23, slot("Slot", 10, Qt::black));
    WheelPage wheel(type);
    QVERIFY(wheel.button("AddBtn").isEnabled());
    pickPictureFile(folder / "Last.bmp");
    wheel.click("AddBtn");
    QCOMPARE(wheel.slots().size(), 24u);
    QVERIFY(!wheel.button("AddBtn").isEnabled());
    // Removing one slot brings the count below 24 and enables Add again.
    wheel.click("RemoveBtn");
    QVERIFY(wheel.button("AddBtn").isEnabled());
  }

  void valuesAreTakenFrom0To255() {
    WheelPage wheel;
    QVERIFY(showActive(wheel.page));
    // A leading space is accepted and the cell shows "255" without it.
    QVERIFY(typeIntoCell(wheel.grid(), 0, 2, " 255"));
    QTRY_COMPARE(wheel.slots()[0].value, 255);
    QCOMPARE(wheel.grid().item(0, 2)->text(), "255");

    for (const char* typed : {"256", "-1", "x"}) {
      // The closed message box leaves no window active here, where a desktop gives the page back.
      QVERIFY(showActive(wheel.page));
      const auto refusal = AnswerModal("YesOkBtn");
      // Row 1 is "Red"; each refused entry leaves its value at 40 in both the model and the cell.
      QVERIFY(typeIntoCell(wheel.grid(), 1, 2, typed));
      QTRY_VERIFY(refusal->answered);
      QVERIFY2(refusal->texts.join("\n").contains("Invalid DMX value\nValid values: 0-255"),
               qPrintable(refusal->texts.join("\n")));
      QCOMPARE(wheel.slots()[1].value, 40);
      QCOMPARE(wheel.grid().item(1, 2)->text(), "40");
    }
  }

  void leavingSortsTheSlotsAndReturningShowsThemInOrder() {
    LuDevice type = wheelType();
    type.colour1.slots.push_back(slot("Second 20", 20, Qt::cyan));
    WheelPage wheel(type);
    QCOMPARE(wheel.shownNames(), (QStringList{"Open", "Red", "Blue", "Second 20"}));
    // leavePage sorts the slots by value, and the two slots with value 20 keep their earlier
    // order: Open 0, Blue 20, Second 20, Red 40.
    wheel.page.leavePage();
    QCOMPARE(wheel.slots()[1].name, std::string("Blue"));
    QCOMPARE(wheel.slots()[2].name, std::string("Second 20"));
    QCOMPARE(wheel.slots()[3].name, std::string("Red"));
    // The grid only follows the new order after refreshFromType; Red is then row 3, with value 40
    // and position "4".
    wheel.page.refreshFromType();
    QCOMPARE(wheel.shownNames(), (QStringList{"Open", "Blue", "Second 20", "Red"}));
    QCOMPARE(wheel.grid().item(3, 2)->text(), "40");
    QCOMPARE(wheel.grid().item(3, 0)->text(), "4");
  }

  void aSlotWhosePictureDoesNotDecodeShowsEmpty() {
    LuDevice type = wheelType();
    // "BM" followed by three bytes does not decode, so row 1 gets no icon and leaves the picture
    // label empty, while the other rows still show theirs.
    type.colour1.slots[1].picture = Bytes{'B', 'M', 1, 2, 3};
    WheelPage wheel(type);
    wheel.grid().setCurrentCell(1, 1);
    QVERIFY(!wheel.showsPicture());
    QVERIFY(wheel.grid().item(1, 1)->icon().isNull());
    QVERIFY(!wheel.grid().item(2, 1)->icon().isNull());
    wheel.grid().setCurrentCell(2, 1);
    QVERIFY(wheel.showsPicture());
  }

  void theWheelsActiveGovernsThePage() {
    LuDevice type = wheelType();
    type.colour1.wheel.active = false;
    WheelPage wheel(type);
    // With the wheel inactive, the grid, the buttons, the channel edit and the controller check
    // box are all disabled; ticking ActiveChk enables every one of them.
    for (const char* name : {"PaletteGrid", "AddBtn", "RemoveBtn", "WheelChannelEdit", "Controller1ActiveChk"})
      QVERIFY2(!childOf<QWidget>(wheel.page, name).isEnabled(), name);
    wheel.click("ActiveChk");
    QVERIFY(wheel.device.colour1.wheel.active);
    for (const char* name : {"PaletteGrid", "AddBtn", "RemoveBtn", "WheelChannelEdit", "Controller1ActiveChk"})
      QVERIFY2(childOf<QWidget>(wheel.page, name).isEnabled(), name);
  }

  void wheelAndControllerRowsEditTheirChannels() {
    WheelPage wheel;
    QVERIFY(showActive(wheel.page));
    typeInto(wheel.page, "WheelNameEdit", "Colour wheel");
    // "300" is typed but the model keeps channel 6, while the max field takes 127 once Enter is
    // pressed.
    typeInto(wheel.page, "WheelChannelEdit", "300");
    typeInto(wheel.page, "WheelMaxEdit", "127", Finish::Enter);
    // Only controller 2 is switched on and given channel 7; controller 1 stays inactive.
    wheel.click("Controller2ActiveChk");
    typeInto(wheel.page, "Controller2ChannelEdit", "7");
    const LuGobo& model = wheel.device.colour1;
    QCOMPARE(model.wheel.name, std::string("Colour wheel"));
    QCOMPARE(model.wheel.channel, 6);
    QCOMPARE(model.wheel.max, 127);
    QVERIFY(model.control2.active);
    QCOMPARE(model.control2.channel, 7);
    QVERIFY(!model.control1.active);
  }

  void tabGoesDownThePage() {
    WheelPage wheel;
    QVERIFY(showActive(wheel.page));
    childOf<QWidget>(wheel.page, "ActiveChk").setFocus();
    QStringList visited;
    // Nine Tab presses starting from ActiveChk record where the focus lands each time.
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"WheelNameEdit", "WheelChannelEdit", "WheelMinEdit", "WheelMaxEdit",
                                   "WheelInvertChk", "PaletteGrid", "AddBtn", "ChangeBtn", "RemoveBtn"}));
  }

  void readersFindEveryControl() {
    WheelPage wheel(demoSpot());
    QVERIFY2(accessibilityProblems(wheel.page).isEmpty(), qPrintable(accessibilityProblems(wheel.page).join("; ")));
    QCOMPARE(wheel.grid().accessibleName(), "Color palette");
    QCOMPARE(childOf<QLineEdit>(wheel.page, "WheelChannelEdit").accessibleName(), "Channel");
    QCOMPARE(childOf<QLineEdit>(wheel.page, "Controller1ChannelEdit").accessibleName(), "Controller 1 Channel");
    QCheckBox& active = childOf<QCheckBox>(wheel.page, "ActiveChk");
    QVERIFY(accessiblyChecked(active));
    // Clearing ActiveChk through accessibility makes the wheel inactive and disables Add.
    actAccessibly(active);
    QVERIFY(!wheel.device.colour1.wheel.active);
    QVERIFY(!wheel.button("AddBtn").isEnabled());
  }

  void screenshotsOfTheDemoSpot() {
    LuDevice spot = demoSpot();
    // Each entry refers to one of the three gobos of the same device, so spot must outlive the
    // loop.
    const struct {
      LuGobo& wheel;
      const char* caption;
      const char* file;
    } pages[] = {{spot.colour1, "Color palette", "device-color1.png"},
                 {spot.gobo1, "Gobo palette", "device-gobo1.png"},
                 {spot.effect1, "Effect palette", "device-effect1.png"}};
    for (const auto& shown : pages) {
      // Each frame lives only for one pass, so it is destroyed before the next is built and before
      // spot.
      TWheelFrame page(shown.wheel, shown.caption, nullptr);
      // A fixed size keeps the three screenshots the same size.
      page.resize(640, 480);
      QVERIFY(SaveScreenshot(page, shown.file));
    }
  }
};

// qExec runs the private slots in order, each data-driven one once per data row, and returns the
// number of failures.
int runWheelFrameTests(int argc, char** argv) {
  WheelFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WheelFrameTest.moc"
