#pragma once
#include <QIcon>

// The picture of the rows of the print-form lists: 16 × 16, magenta transparent.
QIcon FormListIcon();
// The window icon of the print previews: the program's own icon, as they stand apart from its window.
QIcon PreviewWindowIcon();
