// SPDX-License-Identifier: GPL-3.0-or-later
// The installed icon (rendered from dist/org.example.karvel16.svg) shows the
// same picture as the window's own icon, drawn by the program.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>

#include "ui/Artwork.h"

namespace {

QImage Premultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

// Mean difference of all channels, 0 (same) to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uchar* lineA = a.constScanLine(y);
    const uchar* lineB = b.constScanLine(y);
    for (int x = 0; x < a.width() * 4; ++x) sum += std::abs(lineA[x] - lineB[x]);
  }
  return sum / (a.width() * a.height() * 4.0);
}

class InstalledIcon : public testing::TestWithParam<int> {};

TEST_P(InstalledIcon, ShowsTheWindowIcon) {
  const int size = GetParam();
  const QString path =
      QStringLiteral(KARVEL16_ICON_DIR "/%1x%1/org.example.karvel16.png").arg(size);
  const QImage installed = Premultiplied(QImage(path));
  ASSERT_EQ(installed.size(), QSize(size, size)) << path.toStdString();
  const QImage drawn = Premultiplied(karvel::ui::ProgramIcon().pixmap(size, size).toImage());
  ASSERT_EQ(drawn.size(), QSize(size, size));
  // The two renderers smooth edges a little differently (about 0.3 at 48 px);
  // the two thin lines on the gem alone weigh more than 1.
  EXPECT_LT(MeanDifference(installed, drawn), 0.6) << size << " px";
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIcon, testing::Values(48, 64, 128));

}  // namespace
