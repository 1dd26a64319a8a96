/*
 * Test data for the installation GUI tests. It builds a small in-memory rig of two six-channel
 * dimmer types, each with a drawn BMP picture, and four fixtures installed over two pages. It also
 * gives a matching two-page config and a DemoShow that loads the demo show from disk. floorRig and
 * floorConfig are independent of each other, and tests combine them as needed.
 */
#include "FloorShow.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "support/SampleData.h"

// Draws a filled circle of the given colour on a white 32×32 image, encodes it as BMP into an
// in-memory buffer and copies the bytes out. The painter is ended before saving so that all
// painting is finished.
Bytes bitmapPicture(Qt::GlobalColor colour) {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setBrush(colour);
  painter.drawEllipse(4, 4, 24, 24);
  painter.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  const QByteArray bytes = buffer.data();
  return Bytes(bytes.begin(), bytes.end());
}

FloorRig floorRig() {
  FloorRig rig;
  LuLibrary& library = rig.library;
  library.add(dimmerPack("A", 6));
  library.add(dimmerPack("B", 6));
  library.at(0)->picture = bitmapPicture(Qt::red);
  library.at(1)->picture = bitmapPicture(Qt::blue);
  // Copies type index type from the library into a shared fixture. The starts 1, 7, 13 and 19 run
  // back to back because each type has six channels: A 1 covers 1 to 6, B 7 covers 7 to 12 and A
  // 13 covers 13 to 18. The page-0 icons share y 50 and sit at x 100, 200 and 300.
  const auto install = [&](std::size_t type, std::int32_t start, const char* name, std::int32_t x, std::int32_t page) {
    LuClubDevice fixture = LuClubDevice::ofType(library.at(type));
    fixture.start = start;
    fixture.name = name;
    fixture.iconX = x;
    fixture.iconY = 50;
    fixture.page = page;
    rig.club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  };
  install(0, 1, "A 1", 100, 0);
  install(1, 7, "B 7", 200, 0);
  install(0, 13, "A 13", 300, 0);
  install(0, 19, "A 19", 100, 1);
  return rig;
}

ProjectConfig floorConfig() {
  ProjectConfig config;
  config.pageCaptions = {"Stage", "Bar"};
  return config;
}

// The library is loaded before the club because the club load is handed rig.library.devices to
// resolve its fixtures' types.
DemoShow::DemoShow() {
  const std::filesystem::path folder = LUMETRA_DEMO_FOLDER;
  rig.library.load(folder / "library.qv7");
  rig.club.load(folder / "club.qv7", rig.library.devices);
  groups.load(folder / "groups.qv7");
  config = ReadProjectConfig(folder / "qv7.cnf", Settings(folder / "no-settings.ini"), "Page 1");
}
