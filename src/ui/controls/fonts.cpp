#include "ui/controls/fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace kvr {

namespace {

// Adds every file that exists and returns the family names they registered.
QStringList addFontFiles(const QStringList& files) {
    QStringList families;
    for (const QString& f : files) {
        if (!QFileInfo::exists(f)) continue;
        const int id = QFontDatabase::addApplicationFont(f);
        if (id >= 0) families += QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    return families;
}

}  // namespace

void installFonts() {
    static bool done = false;
    if (done) return;
    done = true;

    const QStringList wineDirs = {"/usr/share/wine/fonts", "/usr/share/fonts/truetype/wine"};
    // Only the regular face: the bold file of this set draws thinner strokes than the regular one,
    // so bold is emboldened from the regular outlines instead.
    QStringList tahomaFiles;
    for (const QString& d : wineDirs) tahomaFiles << QDir(d).filePath("tahoma.ttf");
    const QString lib = "/usr/share/fonts/truetype/liberation/";
    const QStringList sansFiles = {lib + "LiberationSans-Regular.ttf", lib + "LiberationSans-Bold.ttf",
                                   lib + "LiberationSans-Italic.ttf", lib + "LiberationSans-BoldItalic.ttf"};
    const QStringList narrowFiles = {lib + "LiberationSansNarrow-Regular.ttf",
                                     lib + "LiberationSansNarrow-Bold.ttf"};

    const QStringList tahomaFamilies = addFontFiles(tahomaFiles);
    const QStringList sansFamilies = addFontFiles(sansFiles);
    const QStringList narrowFamilies = addFontFiles(narrowFiles);

    // When the Wine files register under the very name "Tahoma" no substitution is needed; otherwise
    // map the name onto whatever they registered, then onto Liberation Sans as a last resort.
    QStringList tahomaSubs;
    for (const QString& f : tahomaFamilies)
        if (f.compare("Tahoma", Qt::CaseInsensitive) != 0) tahomaSubs << f;
    tahomaSubs << "Liberation Sans"
               << "DejaVu Sans";
    QFont::insertSubstitutions("Tahoma", tahomaSubs);
    QFont::insertSubstitutions("Arial",
                               sansFamilies.isEmpty() ? QStringList{"Liberation Sans"} : sansFamilies);
    QFont::insertSubstitutions("Arial Narrow", narrowFamilies.isEmpty()
                                                   ? QStringList{"Liberation Sans Narrow", "Liberation Sans"}
                                                   : narrowFamilies);
    // The history pages' default and preformatted fonts.
    const QStringList serifFiles = {lib + "LiberationSerif-Regular.ttf", lib + "LiberationSerif-Bold.ttf",
                                    lib + "LiberationSerif-Italic.ttf",
                                    lib + "LiberationSerif-BoldItalic.ttf"};
    const QStringList monoFiles = {lib + "LiberationMono-Regular.ttf", lib + "LiberationMono-Bold.ttf"};
    const QStringList serifFamilies = addFontFiles(serifFiles);
    const QStringList monoFamilies = addFontFiles(monoFiles);
    QFont::insertSubstitutions("Times New Roman",
                               serifFamilies.isEmpty() ? QStringList{"Liberation Serif"} : serifFamilies);
    QFont::insertSubstitutions("Courier New",
                               monoFamilies.isEmpty() ? QStringList{"Liberation Mono"} : monoFamilies);
}

TextLayoutMetrics textLayoutMetrics(const QFont& font) {
    // One cache per thread, never destroyed: the fonts it keeps must not outlive the application's
    // font database.
    thread_local auto* cache = new QHash<QFont, TextLayoutMetrics>();
    if (auto it = cache->constFind(font); it != cache->constEnd()) return *it;
    // Measured on the drawn ink, not on the glyph boxes: those round a hair of outline (the installed
    // Tahoma's accents reach 1.001 em) up to a whole row nobody sees.
    const QString probe = QString::fromUtf8("ČŘŠŽĎŤŇĚÁÉÍÓÚÝŮgjpqy");
    const QFontMetrics m(font);
    const int em = std::max(1, m.height());
    QImage img(m.horizontalAdvance(probe) + 2 * em, 4 * em, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(em, 2 * em), probe);
    }
    // Rows fainter than this are left out.
    constexpr int kVisibleInk = 32;
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        if (std::any_of(row, row + img.width(), [](QRgb c) { return qAlpha(c) >= kVisibleInk; })) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    TextLayoutMetrics t{m.ascent(), m.descent()};
    if (top >= 0) {
        t.ascent = std::max(t.ascent, 2 * em - top);
        t.descent = std::max(t.descent, bottom + 1 - 2 * em);
    }
    cache->insert(font, t);
    return t;
}

int pointsToPixels(int points) {
    return (points * 96 + (points >= 0 ? 36 : -36)) / 72;
}

void setPointSize(QFont& font, int points) {
    font.setPixelSize(std::max(1, pointsToPixels(points)));
}

int pointSizeOf(const QFont& font) {
    if (font.pixelSize() > 0) return (font.pixelSize() * 72 + 48) / 96;
    return int(font.pointSizeF() + 0.5);
}

QFont makeFont(const QString& family, int height, bool bold) {
    QFont f(family);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (height < 0) {
        f.setPixelSize(-height);
    } else if (height > 0) {
        // Cell height: scale the em so that the layout height (accents to descenders) comes to the
        // given height, as the text routines lay the text out.
        QFont probe = f;
        probe.setPixelSize(100);
        const int cell = layoutHeight(probe);
        f.setPixelSize(std::max(1, int(height * 100.0 / (cell > 0 ? cell : 100) + 0.5)));
    } else {
        f.setPixelSize(pointsToPixels(8));
    }
    return f;
}

}  // namespace kvr
