/*
 * Tracks one shop upgrade bought level by level. Its price rises with each level, and its text
 * lines are picked by the level reached. Click raises the level; getCost, getDescription and
 * getPercentageString all read that one counter. The texts are filled in with setDescription after
 * construction, since reset empties them.
 */
#include "shop/Item.h"

#include <sstream>

Item::Item(std::string name, int cost, int iconFrame)
    : clicks(0),
      maxClicks(10),
      cost(cost),
      iconFrame(iconFrame),
      percentage(10),
      enablePercentage(true),
      name(name)
{
    reset();
}

void Item::reset()
{
    clicks = 0;
    maxClicks = 10;
    percentage = 10;
    enablePercentage = true;
    for (std::string& line : description)
        line.clear();
}

void Item::click()
{
    // With the default maxClicks of 10, clicks rises to 11 and stays there; 11 is the sold-out
    // state.
    if (clicks <= maxClicks)
        ++clicks;
}

int Item::getCost() const
{
    // A base price of 100 costs 100, then 150 after one level, then 200 after two.
    return cost + (cost / 2) * clicks;
}

const std::string& Item::getDescription(int line) const
{
    static const std::string none;
    if (line < 0 || line >= kLines)
        return none;
    if (line > 8)
        return description[line];
    // Lines 0-2 are asked for; the group depends on the level.
    int shown = line;
    if (clicks > maxClicks)
        shown = line + 6;
    else if (clicks >= 1)
        shown = line + 3;
    return shown < kLines ? description[shown] : none;
}

std::string Item::getPercentageString() const
{
    // Empty before the first level and once sold out; 3 levels at 10 percent give "30%".
    if (!enablePercentage || clicks < 1 || clicks > maxClicks)
        return std::string();
    std::stringstream text;
    text << clicks * percentage << "%";
    return text.str();
}

void Item::setDescription(int line, std::string text)
{
    if (line >= 0 && line < kLines)
        description[line] = text;
}
