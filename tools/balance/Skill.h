#ifndef TOOLS_BALANCE_SKILL_H
#define TOOLS_BALANCE_SKILL_H

#include <string>

namespace balance {

enum class ShopPolicy { None, Cautious, Sound };

// How well a scripted player plays: how late it reacts, how far off it aims, how sure of a hit
// it wants to be before it fires, whether it reckons with a craft's turning, and how it shops.
struct Skill {
    const char* name;
    int reactionFrames;      // what it does now, it decided this many frames ago
    float aimErrorDegrees;   // spread of its aim, drawn afresh every second or so
    float fireTolerance;     // fires when the shot passes this close to a craft (pixels)
    bool leadsTurns;         // reckons with a craft's acceleration, not only its speed
    ShopPolicy shop;
};

// "novice", "skilled" or "noshop" (the skilled player who never enters the shop); null for
// another name.
const Skill* skillNamed(const std::string& name);

}  // namespace balance

#endif
