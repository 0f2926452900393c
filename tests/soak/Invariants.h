#ifndef TESTS_SOAK_INVARIANTS_H
#define TESTS_SOAK_INVARIANTS_H

class Game;
class Object;

// What must hold after every frame of any play: the base's hull, shield and cargo within their
// bounds, coins and score never negative, the inventory and the wave counts within the pools,
// no more hits than shots, every position finite, and during play the remaining-enemy count
// equal to the craft still to fall. Checking allocates nothing.
class Invariants {
public:
    explicit Invariants(Game& game) : game(game) {}

    // The first rule broken, or null. inPlay: the frame began and ended in play.
    const char* check(bool inPlay);

private:
    const char* fail(const char* what, long value);
    // Null when the craft, its cannon's bullets and its shield hold finite positions.
    const char* checkCraft(const Object* craft, const char* kind);
    int countFlying() const;

    Game& game;
    char message[160] = {};
};

#endif
