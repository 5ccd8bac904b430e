#pragma once

class QMenu;

// Sizes the menu's items for their texts as the style paints them: whole, never elided.
void KeepMenuItemsWhole(QMenu *menu);
