/*
 * Builds the game's data and save paths and a few fixed strings; every data path hangs off
 * dataPath().
 */
#include "engine/ZE.h"

#include "engine/ZE_Platform.h"

namespace ZE {

std::string dataPath() { return "data/"; }
std::string objectPath() { return dataPath() + "objects/"; }
std::string soundPath() { return dataPath() + "sounds/"; }
std::string musicPath() { return dataPath() + "musics/"; }
// stagePath(3) gives "data/stages/3/".
std::string stagePath(int n) { return dataPath() + "stages/" + std::to_string(n) + "/"; }
std::string configFile() { return ZE_Platform::saveDirectory() + "config.cfg"; }
std::string version() { return "0.42"; }
std::string errNoCoins() { return "INSUFFICENT COINS, YOU CAN NOT PURCHASE THE ITEM!"; }

}  // namespace ZE
