#pragma once

#include <QFontMetrics>
#include <QLabel>

// Sizes a label to its text, as an auto-sized label of the layouts is, with room for every
// pixel of the glyphs: the substitute fonts draw some glyphs (brackets, descenders) beyond the
// ascent and descent they declare, and a label cuts off what leaves its rectangle.
inline void AutoSizeLabel(QLabel *label)
{
    // An empty label shows nothing at any size; measuring it would only load its font.
    const QString text = label->text();
    if (text.isEmpty())
        return;
    label->setContentsMargins(0, 0, 0, 0);
    label->adjustSize();
    const QFontMetrics metrics(label->font());
    const QRect ink = metrics.tightBoundingRect(text);
    // The line is centred in the label; the ink lies around its baseline.
    const int inkTop = (label->height() - metrics.height()) / 2 + metrics.ascent() + ink.top();
    const int above = qMax(0, -inkTop);
    const int below = qMax(0, inkTop + ink.height() - label->height());
    if (above > 0 || below > 0) {
        label->setContentsMargins(0, above, 0, below);
        label->adjustSize();
    }
}
