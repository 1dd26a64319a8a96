/*
 * Tests of the settings window opened from the main window. Each test builds a MainRig on a
 * pseudo-terminal module, and runSettings registers a handler for TSettingsForm before triggering
 * actSettings, so the handler runs while the window is up. The handler reads and changes widgets
 * found by name, and the test then checks the model, the stored settings and the main window's
 * autosave timer. The language test loads english again before its checks, so a failing check does
 * not leave Polish loaded for later tests.
 */
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "MainRig.h"
#include "Suites.h"
#include "app/LoadLanguage.h"
#include "app/fSettings.h"
#include "common/Language.h"
#include "support/PtyModule.h"

namespace {

// Runs the settings window from the main window, acting on it once it shows.
void runSettings(MainRig& rig, std::function<void(QWidget&)> act) {
  WhenModal([act = std::move(act)](QWidget& modal) {
    // Other windows are left to other handlers by returning false.
    if (modal.objectName() != "TSettingsForm") return false;
    act(modal);
    return true;
  });
  rig.child<QAction>("actSettings").trigger();
}

template <class Widget>
Widget& in(QWidget& window, const char* name) {
  // Precondition: a child with this type and name exists, since the result is dereferenced without
  // a check.
  return *window.findChild<Widget*>(name);
}

}  // namespace

class SettingsFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void anIconSizeButtonTakesEffectEvenWhenCancelled() {
    PtyModule module;
    MainRig rig({module.path()});
    rig.form().Model().config.iconSize = 2;
    bool midShown = false;
    runSettings(rig, [&](QWidget& settings) {
      // iconSize 2 is shown as the mid button; the micro button stores 3 at once, and Cancel does
      // not undo it.
      midShown = in<QRadioButton>(settings, "MidRBtn").isChecked();
      in<QRadioButton>(settings, "MicroRBtn").click();
      in<QPushButton>(settings, "CancelBtn").click();
    });
    QVERIFY(midShown);
    QCOMPARE(rig.form().Model().config.iconSize, 3);
    QCOMPARE(rig.form().Model().settings.ReadSettingInt("iconsize", 0), 3);
  }

  void okStoresTheAutosaveIntervalAndTheMainWindowRearmsItsTimer() {
    PtyModule module;
    MainRig rig({module.path()});
    LoadLanguage("english");
    int shown = -1;
    runSettings(rig, [&](QWidget& settings) {
      shown = in<QSpinBox>(settings, "AutosaveSpin").value();
      in<QSpinBox>(settings, "AutosaveSpin").setValue(2);
      in<QPushButton>(settings, "OkBtn").click();
    });
    QCOMPARE(shown, 0);
    QCOMPARE(rig.form().Model().settings.ReadSettingInt("autosave", -1), 2);
    auto& autosave = rig.child<QTimer>("AutosaveTimer");
    QVERIFY(autosave.isActive());
    // The spin value counts minutes: 2 becomes 2 × 60000 = 120000 ms.
    QCOMPARE(autosave.interval(), 120000);
    runSettings(rig, [](QWidget& settings) {
      in<QSpinBox>(settings, "AutosaveSpin").setValue(0);
      in<QPushButton>(settings, "OkBtn").click();
    });
    // An interval of 0 stops the timer instead of arming it.
    QVERIFY(!autosave.isActive());
  }

  void anotherLanguageIsLoadedAndTheUserToldToRestart() {
    PtyModule module;
    MainRig rig({module.path()});
    LoadLanguage("english");
    std::shared_ptr<const ModalSeen> restartBox;
    runSettings(rig, [&](QWidget& settings) {
      auto& languages = in<QComboBox>(settings, "cmbLanguages");
      QCOMPARE(languages.currentText(), "english");
      languages.setCurrentText("polski");
      // Registered before OK is clicked, because clicking it raises the restart box while this
      // handler is still running.
      restartBox = AnswerModal("YesOkBtn");
      in<QPushButton>(settings, "OkBtn").click();
    });
    // Translated while Polish is still loaded; the last check proves the text really differs from
    // the English key.
    const QString restart = QString::fromStdString(Translate("You have to restart app to change language."));
    const std::string chosen = CurrentLanguage();
    const std::string stored = rig.form().Model().settings.ReadSettingString("Lang", "");
    LoadLanguage("english");
    QCOMPARE(chosen, "polski");
    QCOMPARE(stored, "polski");
    QVERIFY(restartBox && restartBox->texts.contains(restart));
    QVERIFY(restart != "You have to restart app to change language.");
  }

  void screenshot() {
    int iconSize = 2;
    // Built on its own, without a rig, to capture the window as it first appears.
    TSettingsForm settings(iconSize, Settings::ForUser(), nullptr);
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    SaveScreenshot(settings, "settings-dialog.png");
  }
};

int runSettingsFormTests(int argc, char** argv) {
  SettingsFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "SettingsFormTest.moc"
