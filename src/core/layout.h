#pragma once

#include <QMarginsF>
#include <QSizeF>

/// How the window's logical size classifies it. Every page and the shell ask these, so a resize
/// re-classifies everything at once.
namespace layout {

/// At least 900 wide and 540 high: the sidebar and two-column pages.
bool isWideLayout(QSizeF window);
/// Not wide but at least 600 wide: the navigation rail.
bool usesNavRail(QSizeF window);
/// At least 600 wide, whatever the height.
bool isRoomyLayout(QSizeF window);
/// Padding around a page's content (left, top, right, bottom) for the window's class.
QMarginsF pagePadding(QSizeF window);
/// Whether a body of this width holds two columns at the given text scale (taken within 1…3).
bool fitsTwoColumns(double width, double textScale);

} // namespace layout
