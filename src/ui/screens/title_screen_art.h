#pragma once
// The title screen's own drawings, used where the picture package has no picture: the
// background with the honeycomb menu, the hover look of each menu button, the logo and the
// link icons. They follow the interface's blue palette.
#include <QPainter>
#include <QRect>
#include <QString>

namespace kvr::title_art {

enum class MenuItem { NewGame, Load, Scenarios, About, Exit };

// The place of each menu button on the title screen (219 x 190 hexagons).
QRect menuItemRect(MenuItem item);
QString menuItemCaption(MenuItem item);
// The hexagon inside a button's box.
QPolygonF hexagon(const QRectF& box, double inset = 0);

void drawBackground(QPainter& p, const QRect& r);
void drawMenuButton(QPainter& p, const QRect& r, MenuItem item, bool hot);
void drawLogo(QPainter& p, const QRect& r);
enum class LinkIcon { Social, Video, ShortMessages, Discussion };
void drawLinkIcon(QPainter& p, const QRect& r, LinkIcon icon);

}  // namespace kvr::title_art
