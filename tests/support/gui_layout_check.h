#pragma once
// The check that no control of a shown form lies over another and that every caption reads, for
// the GUI walks.
//
// A control is what the player clicks or reads: a menu button, a link, a toggle, a list grid, an
// edit box, the formation board, a picture or label with a click handler (a drag picture's own
// click too), and every label with a caption. A picture without a click, a panel and a background
// are not controls: controls lie on them. Whatever lies inside a control (a grid's scroll bar, a
// browser's viewport) is part of it. A separator line (a picture or filled strip one or two pixels
// thick) is no control either, but nothing may lie over it: two of its pixels under a control
// overlap; lines may meet and cross one another.
//
// Faults, each one line naming the form and the controls:
// - covered: the widget under the centre of a clickable control (of every item of a toggle) is
//   neither that control nor inside it, so a click there goes elsewhere;
// - overlap: the drawn areas of two controls meet. A label's drawn area is the ink of its text
//   (lines, alignment and font as painted), any other control's its rectangle; both clipped by
//   the parents they lie in;
// - cut: a text does not show whole: a label's ink runs out of the label (a letter's tail or
//   accent cut off) or out of a parent, a platform control's text is wider than the control;
// - elided: a caption of one of our labels or buttons is drawn shorter than it is: a label ends a
//   text too long for it with "…", a button's caption is wider than its face at the smallest font,
//   a link's or a toggle item's wider than its place. A text a screen shortens itself before
//   showing it (a long name cut to a box) is the caption and shows whole; the cells of a list grid
//   are no labels: they shrink their text until it fits;
// - faint: a caption does not stand out from the face it is painted on: measured on the form as
//   painted, the luminance contrast of the caption's ink against the face's colour is below
//   kCaptionContrast (a derby's dark red captions on dark red buttons). A disabled control is
//   greyed on purpose and not measured.
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

namespace kvr::test {

std::vector<std::string> layoutFaults(QWidget* form);

// The least contrast a caption keeps against its face: the web accessibility guidelines' bound for
// large or bold text.
inline constexpr double kCaptionContrast = 3.0;
// The luminance contrast (1 to 21) of a caption's ink against its face within an area of a painted
// image: the commonest colour is the face, the ink the most distinct colour that fills a fair part
// of what is not a shade of the face.
double captionContrast(const QImage& painted, const QRect& face);
// Fails the test once for each fault; `where` says which state of the form it was.
void expectNoControlOverAnother(QWidget* form, const std::string& where = {});

// A left click at the centre of a control, sent to the widget the window finds under that point,
// as a mouse click is: it reaches the control only when nothing lies over it.
void clickCentre(QWidget* control);

}  // namespace kvr::test
