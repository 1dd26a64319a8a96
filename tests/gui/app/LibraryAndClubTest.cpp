/*
 * Walks one path through the GUI as a user would. A new fixture type is described in the library's
 * device editor, four fixtures of it are installed in the club editor, and the first is moved. The
 * test then checks the floor icons, the saved library and club files, the channels of a stored
 * sequence, and the blackout output on a PtyModule. Each helper fills in one modal dialog. It is
 * queued with WhenModalShows before the click that opens that dialog, since the click does not
 * return until the dialog closes.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <ranges>

#include "MainRig.h"
#include "Suites.h"
#include "app/Vars.h"
#include "common/FileBytes.h"
#include "support/PtyModule.h"

namespace {

// Used both to find the type's row in the install dialog's grid and to find the type among the
// saved library's devices.
constexpr const char* kTypeName = "RGB Dim";
// The new type's channels: red, green, blue, then the dimmer, whose value blackout forces to 0.
constexpr int kDimmerChannel = 4;

template <class Widget>
Widget& childOf(QWidget& parent, const char* name) {
  // qFatal ends the run naming the parent and the missing child, so a renamed widget shows up at
  // once and not as a null dereference.
  auto* child = parent.findChild<Widget*>(name);
  if (child == nullptr) qFatal("%s has no %s", qPrintable(parent.objectName()), name);
  return *child;
}

void click(QWidget& parent, const char* button) { childOf<QPushButton>(parent, button).click(); }

// Types as a user does: the old text selected and overtyped, then Enter.
void type(QLineEdit& edit, const QString& text) {
  // Focus and selectAll let keyClicks replace the whole old text, and Return commits it the way a
  // user's entry would.
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

void showPage(QWidget& editor, int page) {
  auto& tree = childOf<QTreeWidget>(editor, "PagesTree");
  // page indexes the tree's top-level items: 1 is used for the light page and 4 for the colour
  // mixer page.
  tree.setCurrentItem(tree.topLevelItem(page));
}

// In the device editor: a name, an RGB mixer on 1-3, the dimmer on 4 and a blackout value for it.
void describeType(QWidget& editor) {
  type(childOf<QLineEdit>(editor, "NameEdit"), kTypeName);
  showPage(editor, 1);
  auto& light = childOf<QWidget>(editor, "LightPage");
  childOf<QCheckBox>(light, "IntensityActiveChk").setChecked(true);
  type(childOf<QLineEdit>(light, "IntensityChannelEdit"), QString::number(kDimmerChannel));
  QWidget& blackout = childOf<QWidget>(light, "BlackoutList");
  childOf<QCheckBox>(blackout, "ActiveChk").setChecked(true);
  // Queued before AddBtn. The dialog AddBtn opens then picks channel 4 in ChannelCombo by its text
  // and confirms.
  WhenModalShows([](QWidget& dialog) {
    auto& channel = childOf<QComboBox>(dialog, "ChannelCombo");
    channel.setCurrentIndex(channel.findText(QString::number(kDimmerChannel)));
    click(dialog, "OkBtn");
  });
  click(blackout, "AddBtn");
  showPage(editor, 4);
  auto& mixer = childOf<QWidget>(editor, "Color2Page");
  childOf<QCheckBox>(mixer, "ActiveChk").setChecked(true);
  childOf<QRadioButton>(mixer, "RgbRBtn").setChecked(true);
  // Colour1ChannelEdit to Colour3ChannelEdit get channels 1, 2 and 3.
  for (int row = 1; row <= 3; ++row)
    type(childOf<QLineEdit>(mixer, qPrintable(QStringLiteral("Colour%1ChannelEdit").arg(row))), QString::number(row));
  click(editor, "OkBtn");
}

// Returns the first row whose cell in column holds text, skipping empty cells, or -1 when none
// does.
int rowNamed(QTableWidget& grid, int column, const QString& text) {
  for (int row = 0; row < grid.rowCount(); ++row)
    if (grid.item(row, column) != nullptr && grid.item(row, column)->text() == text) return row;
  return -1;
}

// In the install dialog: count fixtures of the new type from start address 100 of universe 0.
void installFour(QWidget& dialog) {
  auto& types = childOf<QTableWidget>(dialog, "AvailableDevicesGrid");
  // Column 1 holds the type names.
  types.setCurrentCell(rowNamed(types, 1, kTypeName), 1);
  type(childOf<QLineEdit>(dialog, "NameEdit"), "Wash");
  childOf<QSpinBox>(dialog, "CountEdit").setValue(4);
  childOf<QComboBox>(dialog, "UniversCombo").setCurrentIndex(0);
  // With count 4 and four channels per fixture, Wash_1 to Wash_4 start at 100, 104, 108 and 112.
  type(childOf<QLineEdit>(dialog, "StartAddressEdit"), "100");
  click(dialog, "OkBtn");
}

void moveTo200(QWidget& dialog) {
  type(childOf<QLineEdit>(dialog, "StartAddressEdit"), "200");
  click(dialog, "OkBtn");
}

// In the club editor: four installed, then the first one moved.
void patchFour(QWidget& club) {
  // Each modal is queued before the button that opens it: the install dialog before AddBtn, and
  // the move dialog before PropertiesBtn.
  WhenModalShows(installFour);
  click(club, "AddBtn");
  auto& grid = childOf<QTableWidget>(club, "DevicesGrid");
  // Wash_1 is the fixture installed at 100; moveTo200 moves its start to 200.
  grid.setCurrentCell(rowNamed(grid, 1, "Wash_1"), 1);
  WhenModalShows(moveTo200);
  click(club, "PropertiesBtn");
  click(club, "CloseBtn");
}

// A stored sequence whose one scene holds the first fixture's channels at 100-103.
void storeSequenceOnChannels100To103(ProjectModel& model) {
  LuScene scene;
  // Channels here are 0-based, so 99 to 102 are addresses 100 to 103. Each holds its own index as
  // its value, which lets the values be recognised after the fixture moves.
  for (std::int32_t channel = 99; channel < 103; ++channel)
    scene.SetStatus(channel, {.value = static_cast<std::uint8_t>(channel)});
  LuSequence sequence;
  sequence.scenes = {scene};
  const auto locked = model.space.lock();
  model.store.AddSequence(sequence);
}

std::vector<std::int32_t> startsOf(const std::vector<LuClubDevice>& fixtures) {
  std::vector<std::int32_t> starts;
  for (const LuClubDevice& fixture : fixtures) starts.push_back(fixture.start);
  return starts;
}

}  // namespace

class LibraryAndClubTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A type made in the library window, four of it patched and one moved in the club editor: the
  // floor, the files, the stored sequences and the module's blackout all follow.
  void aNewTypePatchedAndMovedReachesTheFloorFilesSequencesAndModule() {
    PtyModule module;
    MainRig rig({module.path()});
    rig.child<QAction>("actNew").trigger();
    ProjectModel& model = rig.form().Model();
    // actNew leaves an empty club, so every fixture counted later was made by this test.
    QCOMPARE(model.club.count(), 0u);
    storeSequenceOnChannels100To103(model);

    // The library handler queues describeType for the device editor that NewBtn opens, then closes
    // the library once that editor is done.
    WhenModalShows([](QWidget& library) {
      WhenModalShows(describeType);
      click(library, "NewBtn");
      click(library, "CloseBtn");
    });
    rig.child<QAction>("actLibrary").trigger();
    WhenModalShows(patchFour);
    rig.child<QAction>("actDmxConfiguration").trigger();

    // Wash_2 to Wash_4 stay at 104, 108 and 112. Wash_1 now starts at 200, and the saved club file
    // lists it last.
    const std::vector<std::int32_t> starts{104, 108, 112, 200};
    QCOMPARE(rig.form().Icons().icons.size(), 4u);
    for (int i = 0; i < 4; ++i) QVERIFY(rig.form().findChild<QWidget*>(QStringLiteral("FloorIcon%1").arg(i)));

    LuLibrary stored;
    // Reads the library back from the file the program saved, so the new type must have reached
    // disk and not only the model.
    stored.load(GetVar("lib_file_name"));
    const auto& types = stored.devices;
    const auto made = std::ranges::find_if(types, [](const auto& t) { return t->name == kTypeName; });
    QVERIFY(made != types.end());
    // Four channels: the RGB mixer on 1 to 3 and the dimmer on 4.
    QCOMPARE((*made)->channelCount(), 4);
    const auto clubBytes = readFileBytes(GetVar("club_file_name"));
    QVERIFY(clubBytes);
    QCOMPARE(startsOf(ClubFile::read(*clubBytes).fixtures), starts);

    // The sequence stored before patching followed Wash_1's move from 100 to 200. Slot 99 is now
    // empty, and slot 199 holds value 99.
    const LuScene& scene = model.store.sequences.back()->scenes.front();
    for (std::int32_t channel = 99; channel < 103; ++channel) {
      QVERIFY(!scene.HasChannel(channel));
      QCOMPARE(scene.ValueOf(channel + 100), channel);
    }

    // start is a 1-based address and SetManual takes a 0-based channel. For the fixture at 104,
    // the dimmer is 104 + 4 - 2 = 106. Each dimmer is held at 0x77, so only blackout can bring it
    // to 0.
    for (const std::int32_t start : starts) model.space.lock()->SetManual(start + kDimmerChannel - 2, 0x77);
    rig.child<QToolButton>("BlackoutSBtn").click();
    // Waits for three more requests after the click, so frames built after blackout have reached
    // the module before the values are polled.
    module.awaitReceived(module.received() + 3);
    for (const std::int32_t start : starts)
      QTRY_COMPARE(LastFrame(module).at(static_cast<std::size_t>(start + kDimmerChannel - 2)), 0);
  }
};

int runLibraryAndClubTests(int argc, char** argv) {
  LibraryAndClubTest suite;
  return QTest::qExec(&suite, argc, argv);
}

#include "LibraryAndClubTest.moc"
