/*
 * Holds one catalogue weapon's fixed figures, its resale price and two text lines. The resale
 * price is set from the cost at construction and again by reset.
 */
#include "shop/Weapon.h"

Weapon::Weapon(std::string name, int cost, int firerate, int bulletFrame, int bulletDamage,
               float power, int iconFrame)
    : cost(cost),
      sell(0),
      firerate(firerate),
      bulletFrame(bulletFrame),
      iconFrame(iconFrame),
      bulletDamage(bulletDamage),
      power(power),
      name(name)
{
    reset();
}

void Weapon::reset()
{
    // A fifth of the cost, rounded down: a cost of 1002 sells for 200.
    sell = cost / 5;
    description[0].clear();
    description[1].clear();
}

const std::string& Weapon::getDescription(int line) const
{
    static const std::string none;
    // Any other line gets a shared empty string, so the caller always receives a valid reference.
    return line == 0 || line == 1 ? description[line] : none;
}

void Weapon::setDescription(int line, std::string text)
{
    if (line == 0 || line == 1)
        description[line] = text;
}
