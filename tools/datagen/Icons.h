#ifndef TOOLS_DATAGEN_ICONS_H
#define TOOLS_DATAGEN_ICONS_H

#include <string>

namespace datagen {

// The desktop icon at every size the hicolor theme is given, as
// OUT/icons/hicolor/NxN/apps/twinguard.png (the theme's own layout, installed as it is):
// the base with its twin barrels raised against the dusk over the dunes. Written beside the
// data tree, not into it: the game never reads them.
void writeIcons(const std::string& outDir);

}  // namespace datagen

#endif
