#ifndef TOOLS_BALANCE_SHOPPER_H
#define TOOLS_BALANCE_SHOPPER_H

#include "tools/balance/Skill.h"

class Game;

namespace balance {

class KeyPad;

// The scripted player in the shop. It reads the panel (coins, hull, shield), the prices on the
// cells and the inventory, picks its next deal by its policy, walks the cursor there with the
// arrow keys and confirms; when nothing more is worth buying it leaves by the exit.
class Shopper {
public:
    Shopper(Game& game, ShopPolicy policy) : game(game), policy(policy) {}

    // Whether the wave results should take the way to the shop.
    bool wantsToShop() const;
    // A new visit.
    void enter() { deals = 0; }
    // One step: a key toward the next deal, or its confirmation.
    void step(KeyPad& pad);

private:
    static constexpr int kMaxDeals = 40;  // a visit ends after this many, whatever is left

    // The button of the next deal: a catalogue cell, an inventory button or the exit.
    int nextDeal() const;
    int soundDeal() const;
    int cautiousDeal() const;
    int buyWeapon(int weapon, int reserve) const;
    int buyItem(int item, int reserve) const;
    // A key that moves the cursor toward a button; 0 when it is there.
    int keyToward(int button) const;

    Game& game;
    ShopPolicy policy;
    int deals = 0;
};

}  // namespace balance

#endif
