/*
 * Loads a designer-made form whose track bar and track pad are promoted widgets, and checks that
 * the properties set in the designer reach the controls. This includes a horizontal -100..100 bar
 * of 300×32 and the pad's X range, mesh and cross width.
 */
#include <QTest>

#include "Suites.h"
#include "controls/PTrackBar.h"
#include "controls/PTrackPad.h"
#include "ui_PromotedForm.h"

class PromotedFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aDesignedFormSetsTheControlsProperties() {
    QWidget form;
    Ui::PromotedForm ui;
    ui.setupUi(&form);
    QVERIFY(!ui.SpeedTBar->Vertical());
    QCOMPARE(ui.SpeedTBar->Min(), -100);
    QCOMPARE(ui.SpeedTBar->Max(), 100);
    QCOMPARE(ui.SpeedTBar->MouseStep(), 1);
    QCOMPARE(ui.SpeedTBar->Caption(), "SPEED");
    QCOMPARE(ui.SpeedTBar->MinimumColor(), QColor(Qt::yellow));
    QCOMPARE(ui.SpeedTBar->size(), QSize(300, 32));
    QCOMPARE(ui.PanTiltPad->MaxX(), 540);
    QCOMPARE(ui.PanTiltPad->MeshX(), 4);
    QCOMPARE(ui.PanTiltPad->CrossWidth(), 2);
  }
};

int runPromotedFormTests(int argc, char** argv) {
  PromotedFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PromotedFormTest.moc"
