#include "core/layout.h"

#include <algorithm>

namespace layout {

bool isWideLayout(QSizeF window)
{
    return window.width() >= 900 && window.height() >= 540;
}

bool usesNavRail(QSizeF window)
{
    return !isWideLayout(window) && window.width() >= 600;
}

bool isRoomyLayout(QSizeF window)
{
    return window.width() >= 600;
}

QMarginsF pagePadding(QSizeF window)
{
    if (isWideLayout(window))
        return {32, 20, 32, 32};
    if (isRoomyLayout(window))
        return {24, 16, 24, 24};
    return {20, 12, 20, 24};
}

bool fitsTwoColumns(double width, double textScale)
{
    return width >= 560 * std::clamp(textScale, 1.0, 3.0);
}

} // namespace layout
