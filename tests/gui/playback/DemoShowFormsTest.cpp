#include <QTest>
#include <array>
#include <memory>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fColor.h"
#include "playback/manual/fDimmers.h"
#include "playback/manual/fEffect.h"
#include "playback/manual/fGobo.h"
#include "playback/manual/fLamp.h"
#include "playback/manual/fLight.h"
#include "playback/manual/fMixerColor.h"
#include "playback/manual/fOptic.h"
#include "playback/manual/fPanTilt.h"
#include "playback/manual/fReset.h"

// All ten windows on the demo show's spot and PAR: each window the fixture's type calls for
// shows, is whole for a screen reader and is saved as "<window>-<type>.png" for a person to see.
class DemoShowFormsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void demoShowSpotAndPar_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("spot") << "Spot";
    QTest::newRow("par") << "PAR";
  }
  void demoShowSpotAndPar() {
    QFETCH(QString, fixture);
    const DemoRig demo;
    const FixtureSelection selection = demo.ofType(fixture.toStdString());
    QVERIFY(!selection.empty());
    LuDmxSpace space;
    LuGenList presets;
    const std::array<std::unique_ptr<TManualWindow>, 10> forms = {
        std::make_unique<TResetForm>(space, nullptr),      std::make_unique<TLightForm>(space, nullptr),
        std::make_unique<TLampForm>(space, nullptr),       std::make_unique<TPanTiltForm>(space, presets, nullptr),
        std::make_unique<TColorForm>(space, nullptr),      std::make_unique<TMixerColorForm>(space, nullptr),
        std::make_unique<TGoboForm>(space, nullptr),       std::make_unique<TEffectForm>(space, nullptr),
        std::make_unique<TOpticForm>(space, nullptr),      std::make_unique<TDimmersForm>(space, nullptr)};
    forms[0]->open();
    for (const auto& form : forms) {
      form->update(selection);
      if (!form->isVisible()) continue;
      QCOMPARE(accessibilityProblems(*form), QStringList());
      QVERIFY(SaveScreenshot(*form, form->objectName().toLower() + "-" + fixture.toLower() + ".png"));
    }
    // The Pan/Tilt window stays hidden only for a fixture without pan and tilt.
    QCOMPARE(forms[3]->isVisible(), panTiltChannelsOf(*selection.front()).has_value());
  }
};

int runDemoShowFormsTests(int argc, char** argv) {
  DemoShowFormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DemoShowFormsTest.moc"
