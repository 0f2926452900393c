#include "tools/balance/Skill.h"

namespace balance {

namespace {
// A novice reacts in about a quarter of a second, aims a few degrees off and fires at what
// looks close; the skilled player reacts at once, aims true and fires only at a sure hit.
const Skill kSkills[] = {
    {"novice", 15, 3.0f, 28.0f, false, ShopPolicy::Cautious},
    {"skilled", 2, 0.0f, 9.0f, true, ShopPolicy::Sound},
    {"noshop", 2, 0.0f, 9.0f, true, ShopPolicy::None},
};
}  // namespace

const Skill* skillNamed(const std::string& name)
{
    for (const Skill& skill : kSkills)
        if (name == skill.name)
            return &skill;
    return nullptr;
}

}  // namespace balance
