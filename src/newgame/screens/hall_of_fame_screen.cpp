/*
 * Lays out one picture per trophy from hallOfFame, each with its name and its number of wins as
 * captions. The positions come with the trophy data, so the form only creates the controls and
 * registers them for freeing at closing.
 */
#include "newgame/screens/hall_of_fame_screen.h"

#include <algorithm>
#include <tuple>

#include "newgame/career_history.h"
#include "ui/controls/control_factory.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/smooth_label.h"
#include "ui/frame/app_errors.h"
#include "ui/pictures/picture_loaders.h"

namespace kvr {

namespace {

using Kind = ControlRow::Kind;

constexpr ControlRow kControls[] = {
    {"logoImg", Kind::stretchedImage, {30, 14, 50, 50}, 0, false, "ico_career"},
    {"nadpisLbl", Kind::label, {92, 24, 0, 0}, -27, true, "SÍŇ SLÁVY"},
    {"zpetb", Kind::button, {1048, 666, 200, 38}, 0, false, "zpět"},
};

}  // namespace

TtrophiesF::TtrophiesF(QWidget* parent) : THistoryForm(parent, "trophiesF") {
    buildFixed(kControls);
    onClick("zpetb", [this] { goBack(); });
}

void TtrophiesF::showEvent(QShowEvent* e) {
    THistoryForm::showEvent(e);
    // A second showing keeps what the first one built, and a failed fill is not repeated.
    if (filled_) return;
    filled_ = true;
    try {
        setBackground("kariera");
        for (const Trophy& t : hallOfFame(world())) {
            TImage* image = makeImage(this, QRect(t.left, t.top, kTrophyWidth, kTrophyHeight), true);
            image->setObjectName(QString::fromStdString("trophy_" + t.id));
            loadIcon(image, t.picture);
            dynamic_.add(image);
            // The captions take their cell's width, less a gap to the next cell's, and shrink a name
            // that is longer.
            const int width = std::max(1, t.cellWidth - 6);
            // Centres the captions on the picture: a cell 120 wide gives captions of 114, which
            // start 57 pixels left of the picture's middle.
            const int left = t.left + kTrophyWidth / 2 - width / 2;
            for (const auto& [text, dy, height] :
                 {std::tuple{t.name, kTrophyNameDy, kTrophyNameHeight},
                  std::tuple{t.countText, kTrophyCountDy, kTrophyCountHeight}}) {
                // The offset tells the two passes apart, so kTrophyNameDy and kTrophyCountDy must
                // differ; the win count is bold and gets its own object name.
                const bool count = dy == kTrophyCountDy;
                TSmoothLabel* label = makeSmoothLabel(this, {left, t.top + dy}, tahoma(-height, count),
                                                      QString::fromStdString(text));
                // The size is set by hand because centring and shrinking have to work against the
                // cell's width, not the text's.
                label->setAutoSize(false);
                label->setAlignment(TAlignment::Center);
                label->shrinkToFit = true;
                label->setGeometry(left, t.top + dy, width, layoutHeight(label->font()));
                label->setObjectName(QString::fromStdString((count ? "count_" : "name_") + t.id));
                dynamic_.add(label);
            }
        }
    } catch (...) {
        // An error part-way leaves the trophies made so far on the page; they are already in
        // dynamic_ and go at closing.
        appExceptionFromCurrent();
    }
}

void runHallOfFame() {
    runHistoryForm<TtrophiesF>([](TtrophiesF&) {});
}

}  // namespace kvr
