// SPDX-License-Identifier: MIT
#include "controls/wid_separator.h"
#include "host/vorlanebasecore.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Three clearly different colours, so every pixel can be traced to one palette role or to the
// untouched background.
const QColor background(10, 200, 10);
const QColor shadowRole(200, 0, 0);
const QColor lightRole(0, 0, 200);

// A separator with distinct palette colours, rendered onto a green image.
QImage render(WID_Separator& separator, QSize size)
{
    // Only the Shadow and Light roles are recoloured; Window is set to the same green. The image
    // is pre-filled with green and rendered with no flags, so the window background and children
    // are skipped. Any pixel the separator does not paint stays green.
    QPalette palette = separator.palette();
    palette.setColor(QPalette::Shadow, shadowRole);
    palette.setColor(QPalette::Light, lightRole);
    palette.setColor(QPalette::Window, background);
    separator.setPalette(palette);
    separator.resize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    separator.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The first and last x of the run of the colour on row y, or (-1, -1).
QPair<int, int> run(const QImage& image, int y, const QColor& color)
{
    // Scans the whole row and records the first and the last matching pixel. Pixels in between are
    // not required to match, and no match at all leaves (-1, -1).
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == color) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return { first, last };
}

} // namespace

class tst_WID_Separator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void construction();
    void sizeHint_data();
    void sizeHint();
    void keepsLinesAtDialogMinimumSize();
    void painting_data();
    void painting();
    void alternativeThemeColours();
    void styleSheetProperties();
};

void tst_WID_Separator::cleanup()
{
    // Runs after every test, because two of them switch the alternative theme on and it must not
    // leak into the next.
    VorlaneBaseCore::resetToDefaults();
}

void tst_WID_Separator::construction()
{
    QWidget parent;
    // The name argument becomes the object name here. All four margins start at zero.
    WID_Separator separator(&parent, "line");
    QCOMPARE(separator.objectName(), QStringLiteral("line"));
    QCOMPARE(separator.parentWidget(), &parent);
    QCOMPARE(separator.getMarginLeft(), 0);
    QCOMPARE(separator.getMarginTop(), 0);
    QCOMPARE(separator.getMarginRight(), 0);
    QCOMPARE(separator.getMarginBottom(), 0);
    // A null name leaves the object name empty.
    WID_Separator unnamed(nullptr, nullptr);
    QVERIFY(unnamed.objectName().isEmpty());
}

void tst_WID_Separator::sizeHint_data()
{
    // Each step is one setMargins call, applied in order to the same separator.
    QTest::addColumn<QList<QMargins>>("steps");
    QTest::addColumn<QMargins>("expectedMargins");
    QTest::addColumn<QSize>("expected");

    // The hint is (8 + left + right) x (2 + top + bottom). A new separator is 8 x 2, and margins
    // 4, 2, 4, 2 give 16 x 6.
    QTest::newRow("new") << QList<QMargins>() << QMargins() << QSize(8, 2);
    QTest::newRow("margins") << QList<QMargins> { QMargins(4, 2, 4, 2) } << QMargins(4, 2, 4, 2)
                             << QSize(16, 6);
    // A margin of -1 keeps its previous value, so only the right margin becomes 10. That gives 8 +
    // 4 + 10 = 22 wide and still 6 high.
    QTest::newRow("negative keeps") << QList<QMargins> { QMargins(4, 2, 4, 2), QMargins(-1, -1, 10, -1) }
                                    << QMargins(4, 2, 10, 2) << QSize(22, 6);
    // Zeros are applied rather than treated as "keep", so the size falls back to 8 x 2.
    QTest::newRow("zero replaces") << QList<QMargins> { QMargins(4, 2, 4, 2), QMargins(0, 0, 0, 0) }
                                   << QMargins() << QSize(8, 2);
}

void tst_WID_Separator::sizeHint()
{
    QFETCH(QList<QMargins>, steps);
    QFETCH(QMargins, expectedMargins);
    QFETCH(QSize, expected);

    WID_Separator separator(nullptr, nullptr);
    for (const QMargins& m : steps)
        separator.setMargins(m.left(), m.top(), m.right(), m.bottom());
    // The minimum size hint equals the size hint, so a layout cannot squeeze the separator below
    // it.
    QCOMPARE(separator.sizeHint(), expected);
    QCOMPARE(separator.minimumSizeHint(), expected);
    QCOMPARE(separator.getMarginLeft(), expectedMargins.left());
    QCOMPARE(separator.getMarginTop(), expectedMargins.top());
    QCOMPARE(separator.getMarginRight(), expectedMargins.right());
    QCOMPARE(separator.getMarginBottom(), expectedMargins.bottom());
}

// A dialog squeezed to its minimum size must still show the separator's
// lines and margins: the layout may not shrink it below them.
void tst_WID_Separator::keepsLinesAtDialogMinimumSize()
{
    // Labels above and below give the vertical layout something to shrink against.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Above")));
    auto* separator = new WID_Separator(&dialog, "line");
    separator->setMargins(4, 2, 4, 2);
    layout->addWidget(separator);
    layout->addWidget(new QLabel(QStringLiteral("Below")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window system applies the resize asynchronously; QTRY_COMPARE polls until the dialog and
    // the separator settle. The height of 6 is 2 + 2 + 2, as in sizeHint.
    dialog.resize(dialog.minimumSize());
    QTRY_COMPARE(dialog.size(), dialog.minimumSizeHint());
    QTRY_COMPARE(separator->height(), 6);
    // At least 8 + 4 + 4; the labels may make it wider.
    QVERIFY(separator->width() >= 16);
    QCOMPARE(separator->sizeHint(), QSize(16, 6));

    // The roles are recoloured after layout, and grab paints the separator at its actual width.
    // The shadow line lies on row 2 (the top margin) and the light line on row 3, from x = 4 to
    // width - 4.
    QPalette palette = separator->palette();
    palette.setColor(QPalette::Shadow, shadowRole);
    palette.setColor(QPalette::Light, lightRole);
    separator->setPalette(palette);
    const QImage image = separator->grab().toImage();
    QCOMPARE(run(image, 2, shadowRole), qMakePair(4, separator->width() - 4));
    QCOMPARE(run(image, 3, lightRole), qMakePair(4, separator->width() - 4));
}

void tst_WID_Separator::painting_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<int>("lastX");

    // y is the top margin and firstX the left margin; lastX is width - right margin, clipped to
    // the image. Here 100 - 4 = 96, 100 - 0 = 100 is clipped to 99, and 100 - 30 = 70. The bottom
    // margin does not move the lines: "uneven" draws on rows 5 and 6 of 12.
    QTest::newRow("margins 4, 2, 4, 2") << QMargins(4, 2, 4, 2) << 2 << 4 << 96;
    QTest::newRow("no margins") << QMargins() << 0 << 0 << 99;
    QTest::newRow("uneven") << QMargins(10, 5, 30, 0) << 5 << 10 << 70;
}

// The shadow line on the top row of the line rectangle, the light one below,
// from the left margin to width - right margin; nothing else is drawn.
void tst_WID_Separator::painting()
{
    QFETCH(QMargins, margins);
    QFETCH(int, y);
    QFETCH(int, firstX);
    QFETCH(int, lastX);

    WID_Separator separator(nullptr, nullptr);
    separator.setMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
    // Ignored outside the alternative theme.
    separator.setLineShadowColor(Qt::yellow);
    separator.setLineLightColor(Qt::cyan);
    const QImage image = render(separator, QSize(100, 12));

    QCOMPARE(run(image, y, shadowRole), qMakePair(firstX, lastX));
    QCOMPARE(run(image, y + 1, lightRole), qMakePair(firstX, lastX));
    // Rows other than the two line rows are compared with a background run across the full width.
    for (int row = 0; row < image.height(); ++row) {
        if (row == y || row == y + 1)
            continue;
        QCOMPARE(run(image, row, background), qMakePair(0, image.width() - 1));
    }
    QCOMPARE(run(image, y, Qt::yellow), qMakePair(-1, -1));
    QCOMPARE(run(image, y + 1, Qt::cyan), qMakePair(-1, -1));
}

void tst_WID_Separator::alternativeThemeColours()
{
    // With this theme on, the line colours set on the separator replace the Shadow and Light
    // palette roles. cleanup switches it off again.
    VorlaneBaseCore::setLumoraTheme(true);
    WID_Separator separator(nullptr, nullptr);
    separator.setMargins(4, 2, 4, 2);
    separator.setLineShadowColor(QColor(250, 250, 0));
    separator.setLineLightColor(QColor(0, 250, 250));
    // Margins 4, 2, 4, 2 on a 100 x 8 image put the lines on rows 2 and 3, from x = 4 to 100 - 4 =
    // 96.
    const QImage image = render(separator, QSize(100, 8));
    QCOMPARE(run(image, 2, QColor(250, 250, 0)), qMakePair(4, 96));
    QCOMPARE(run(image, 3, QColor(0, 250, 250)), qMakePair(4, 96));
    // No pixel of the palette's shadow colour may appear on the shadow line.
    QCOMPARE(run(image, 2, shadowRole), qMakePair(-1, -1));
}

void tst_WID_Separator::styleSheetProperties()
{
    VorlaneBaseCore::setLumoraTheme(true);
    WID_Separator separator(nullptr, nullptr);
    separator.setStyleSheet(QStringLiteral(
        "WID_Separator { qproperty-lineShadowColor: #ff0080; qproperty-lineLightColor: #0080ff; }"));
    // Applies the style sheet now, so the qproperty-lineShadowColor and qproperty-lineLightColor
    // values are set before rendering. With no margins the lines sit on rows 0 and 1 and run to 40
    // - 0 = 40, clipped to 39.
    separator.ensurePolished();
    const QImage image = render(separator, QSize(40, 4));
    QCOMPARE(run(image, 0, QColor(0xff, 0x00, 0x80)), qMakePair(0, 39));
    QCOMPARE(run(image, 1, QColor(0x00, 0x80, 0xff)), qMakePair(0, 39));
}

QTEST_MAIN(tst_WID_Separator)
#include "tst_wid_separator.moc"
