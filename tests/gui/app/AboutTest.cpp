/*
 * Checks the About dialog. It must name the product and the build's version, and its Close button
 * must end exec with Accepted. It must also take its texts from the language loaded when it is
 * built.
 */
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Suites.h"
#include "app/fAbout.h"
#include "support/DialogTesting.h"

class AboutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheProductAndItsVersionAndCloses() {
    TAboutForm about(nullptr);
    QCOMPARE(about.findChild<QLabel*>("ProductLabel")->text(), "Lumetra");
    // LUMETRA_VERSION is a string literal joined to " " at compile time, so the label must end
    // with a space and then the version.
    QVERIFY(about.findChild<QLabel*>("VersionLabel")->text().endsWith(" " LUMETRA_VERSION));
    bool saved = false;
    // Queued before exec, because exec blocks until this handler's click closes the dialog. The
    // screenshot is taken of the dialog as shown.
    WhenModalShows([&saved](QWidget& shown) {
      saved = SaveScreenshot(shown, "about.png");
      shown.findChild<QPushButton*>("CloseBtn")->click();
    });
    QCOMPARE(about.exec(), int(QDialog::Accepted));
    QVERIFY(saved);
  }

  void isTranslatedWhenMade() {
    useLanguage("About|O programie\nVersion:|Wersja:\nClose|Zamknij\n");
    const TAboutForm about(nullptr);
    // The language is reset right after construction. The checks below pass only if the texts were
    // applied while the form was made, not looked up later.
    useLanguage("");
    QCOMPARE(about.windowTitle(), "O programie");
    QVERIFY(about.findChild<QLabel*>("VersionLabel")->text().startsWith("Wersja: "));
    QCOMPARE(about.findChild<QPushButton*>("CloseBtn")->text(), "Zamknij");
  }
};

int runAboutTests(int argc, char** argv) {
  AboutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "AboutTest.moc"
