/*
 * Tests TColorMixerFrame, the page that edits a device type's colour2 mixer. MixerPage owns a
 * LuDevice and builds the frame over that device's colour2, so every check can read both the
 * widgets and the model they write. Tests cover RGB and CMY switching with channel names and
 * caption colours, enabling rows through the mixer's active box, per-row field edits,
 * accessibility, and screenshots of the demo types.
 */
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include "PageTesting.h"
#include "Suites.h"
#include "library/frColorMixer.h"
#include "support/GuiTesting.h"

namespace {

// An active RGB mixer on channels 1 to 3.
LuDevice mixerType() {
  // Only the mixer and its three channels are set; every other field keeps LuDevice's defaults.
  LuDevice device;
  device.colour2.active = true;
  device.colour2.colour1.channel = 1;
  device.colour2.colour2.channel = 2;
  device.colour2.colour3.channel = 3;
  return device;
}

// The page goes first, while the type it edits is still there.
struct MixerPage {
  explicit MixerPage(LuDevice type = mixerType()) : device(std::move(type)) {}

  // Rows are numbered 1 to 3 in the object names, for example Colour3NameEdit.
  QString shownName(int row) { return childOf<QLineEdit>(page, QStringLiteral("Colour%1NameEdit").arg(row)).text(); }
  QWidget& row(int row) { return childOf<QWidget>(page, QStringLiteral("Colour%1GBox").arg(row)); }
  void click(const char* name) { QTest::mouseClick(&childOf<QAbstractButton>(page, name), Qt::LeftButton); }

  // Must be declared before page, because page is handed device.colour2 when it is built.
  LuDevice device;
  TColorMixerFrame page{device.colour2, nullptr};
};

// Whether the row's caption is painted in that colour: some pixel of the title band close to it.
bool captionShows(QWidget& row, const QColor& colour) {
  // Scans only the top band, one font height plus 2 pixels, where the caption sits. A pixel
  // matches when its summed channel difference is under 40: (230, 10, 0) is 35 from red and
  // matches, while cyan is 765 away.
  const QImage image = row.grab().toImage();
  const int band = row.fontMetrics().height() + 2;
  for (int y = 0; y < band && y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) <
          40)
        return true;
    }
  return false;
}

}  // namespace

class ColorMixerFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // RGB names the channels Red, Green and Blue. Switching to CMY renames them in both the model
  // and the fields and recolours the captions. The green caption is (0, 128, 0) rather than pure
  // green.
  void modeNamesTheChannelsAndColoursTheirCaptions() {
    MixerPage mixer;
    const LuColorMixer& model = mixer.device.colour2;
    QCOMPARE(model.colour1.name, std::string("Red"));
    QCOMPARE(mixer.shownName(3), "Blue");
    QVERIFY(childOf<QRadioButton>(mixer.page, "RgbRBtn").isChecked());
    QVERIFY(captionShows(mixer.row(1), Qt::red));
    QVERIFY(captionShows(mixer.row(3), Qt::blue));
    QVERIFY(!captionShows(mixer.row(1), Qt::cyan));

    mixer.click("CmyRBtn");
    QVERIFY(!model.rgb);
    QCOMPARE(model.colour1.name, std::string("Cyan"));
    QCOMPARE(model.colour2.name, std::string("Magenta"));
    QCOMPARE(model.colour3.name, std::string("Yellow"));
    QCOMPARE(mixer.shownName(2), "Magenta");
    QVERIFY(captionShows(mixer.row(1), Qt::cyan));
    QVERIFY(captionShows(mixer.row(2), Qt::magenta));
    QVERIFY(captionShows(mixer.row(3), Qt::yellow));
    QVERIFY(!captionShows(mixer.row(1), Qt::red));

    mixer.click("RgbRBtn");
    QCOMPARE(model.colour2.name, std::string("Green"));
    QVERIFY(captionShows(mixer.row(2), QColor(0, 128, 0)));
  }

  // An inactive mixer disables the channel fields and the mode buttons. Turning it on activates
  // all three colours; their own active boxes become checked but locked, and the names stay
  // read-only because the mode sets them.
  void channelsAreOnWithTheMixer() {
    LuDevice type = mixerType();
    type.colour2.active = false;
    MixerPage mixer(type);
    QCheckBox& redActive = childOf<QCheckBox>(mixer.page, "Colour1ActiveChk");
    QVERIFY(!redActive.isChecked());
    QVERIFY(!childOf<QLineEdit>(mixer.page, "Colour1ChannelEdit").isEnabled());
    QVERIFY(!childOf<QRadioButton>(mixer.page, "CmyRBtn").isEnabled());

    mixer.click("ActiveChk");
    const LuColorMixer& model = mixer.device.colour2;
    QVERIFY(model.active && model.colour1.active && model.colour2.active && model.colour3.active);
    QVERIFY(redActive.isChecked());
    QVERIFY(!redActive.isEnabled());
    QVERIFY(childOf<QLineEdit>(mixer.page, "Colour3MaxEdit").isEnabled());
    QVERIFY(childOf<QLineEdit>(mixer.page, "Colour3NameEdit").isReadOnly());
  }

  // Typed values reach the model, with Enter used to finish the min field. A max of 256 is stored
  // as 255, and the invert box affects only its own row.
  void rowsEditTheirOwnColours() {
    MixerPage mixer;
    QVERIFY(showActive(mixer.page));
    typeInto(mixer.page, "Colour2ChannelEdit", "12");
    typeInto(mixer.page, "Colour3MinEdit", "10", Finish::Enter);
    typeInto(mixer.page, "Colour3MaxEdit", "256");
    mixer.click("Colour1InvertChk");
    const LuColorMixer& model = mixer.device.colour2;
    QCOMPARE(model.colour2.channel, 12);
    QCOMPARE(model.colour3.min, 10);
    QCOMPARE(model.colour3.max, 255);
    QVERIFY(model.colour1.invert);
    QVERIFY(!model.colour2.invert);
  }

  // Row 2's min field is announced as "G Min". Toggling the active box through accessibility turns
  // the mixer off, which also clears colour 3's active state.
  void readersFindEveryControl() {
    MixerPage mixer;
    QVERIFY2(accessibilityProblems(mixer.page).isEmpty(), qPrintable(accessibilityProblems(mixer.page).join("; ")));
    QCOMPARE(childOf<QLineEdit>(mixer.page, "Colour2MinEdit").accessibleName(), "G Min");
    QVERIFY(accessiblyChecked(childOf<QCheckBox>(mixer.page, "Colour3ActiveChk")));
    actAccessibly(childOf<QRadioButton>(mixer.page, "CmyRBtn"));
    QVERIFY(!mixer.device.colour2.rgb);
    actAccessibly(childOf<QCheckBox>(mixer.page, "ActiveChk"));
    QVERIFY(!mixer.device.colour2.colour3.active);
    QVERIFY(!accessiblyChecked(childOf<QCheckBox>(mixer.page, "Colour3ActiveChk")));
  }

  // Screenshot names are fixed, so each run overwrites the previous images.
  void screenshotsOfTheDemoTypes() {
    MixerPage spot(demoSpot());
    spot.page.resize(640, 400);
    QVERIFY(SaveScreenshot(spot.page, "device-color2-spot.png"));
    MixerPage wash(demoWash());
    wash.page.resize(640, 400);
    QVERIFY(SaveScreenshot(wash.page, "device-color2-wash.png"));
  }
};

// Runs every slot of the suite with the given arguments and returns QTest's exit status.
int runColorMixerFrameTests(int argc, char** argv) {
  ColorMixerFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ColorMixerFrameTest.moc"
