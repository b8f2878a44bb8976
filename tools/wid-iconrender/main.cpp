// SPDX-License-Identifier: MIT
// wid-iconrender: renders SVG files to PNG files beside them.
//
//   wid-iconrender [--scales 1,2] [--separators @_] file.svg...
//
// For brush.svg with default size 16 x 16 it writes brush.png (16 x 16) and,
// for every scale N above 1 and every separator character c, brush<c>Nx.png
// (N times the size): brush@2x.png for the icon manager, brush_2x.png for the
// style sheets' icon paths. The SVG's own default size is the 1x size.
//
// Each PNG is written through QSaveFile: a file is replaced only once its new
// contents were written completely, so a full disk or a file-size limit
// leaves the previous artwork in place, and the tool exits with 1.

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <csignal>

namespace {

QString outputName(const QString& svg, int scale, QChar separator)
{
    QString base = svg;
    base.chop(QFileInfo(svg).suffix().size() + 1);
    if (scale == 1)
        return base + QLatin1String(".png");
    return base + separator + QString::number(scale) + QLatin1String("x.png");
}

bool writePng(const QImage& image, const QString& path, QTextStream& err)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        err << path << ": cannot write: " << file.errorString() << "\n";
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        err << path << ": cannot write: " << writer.errorString() << "\n";
        file.cancelWriting();
        return false;
    }
    // QSaveFile notices a failed write of its buffer only through flush();
    // commit() alone would rename a short file into place.
    if (!file.flush() || !file.commit()) {
        err << path << ": cannot write: " << file.errorString() << "\n";
        file.cancelWriting();
        return false;
    }
    return true;
}

bool render(const QString& svg, const QList<int>& scales, const QString& separators, QTextStream& err)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
        err << svg << ": not a valid SVG with a size\n";
        return false;
    }
    for (int scale : scales) {
        QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(image.rect()));
        painter.end();
        // Straight alpha in the file, as image editors write it.
        image.convertTo(QImage::Format_ARGB32);
        const QString scaleSeparators = scale == 1 ? QStringLiteral("@") : separators;
        for (QChar separator : scaleSeparators) {
            const QString out = outputName(svg, scale, separator);
            if (!writePng(image, out, err))
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // Past a file-size limit a write fails with an error that is reported,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wid-iconrender"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders SVG icons to PNG files at 1x and higher ratios."));
    parser.addHelpOption();
    const QCommandLineOption scalesOption(QStringLiteral("scales"),
        QStringLiteral("Ratios to render, e.g. 1,2."), QStringLiteral("list"), QStringLiteral("1,2"));
    const QCommandLineOption separatorsOption(QStringLiteral("separators"),
        QStringLiteral("Characters before the ratio in variant names."), QStringLiteral("characters"),
        QStringLiteral("@"));
    parser.addOption(scalesOption);
    parser.addOption(separatorsOption);
    parser.addPositionalArgument(
        QStringLiteral("files"), QStringLiteral("SVG files."), QStringLiteral("file.svg..."));
    parser.process(app);

    QTextStream err(stderr);
    QList<int> scales;
    for (const QString& text : parser.value(scalesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int scale = text.toInt(&ok);
        if (!ok || scale < 1) {
            err << "invalid scale: " << text << "\n";
            return 2;
        }
        scales.append(scale);
    }
    const QString separators = parser.value(separatorsOption);
    if (scales.isEmpty() || separators.isEmpty() || parser.positionalArguments().isEmpty())
        parser.showHelp(2);

    int failures = 0;
    for (const QString& svg : parser.positionalArguments()) {
        if (!render(svg, scales, separators, err))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
