/*
 * Runs a pool of sprites as a particle effect. run() first ages every live particle (sprite
 * physics, fade, life, growth) and then, while status is GENERATING, emits idle particles at the
 * source on a frame countdown. draw() shows the pool in one held run. Values given to the setters
 * apply to particles emitted afterwards, and reset() restores the defaults and disables every
 * particle.
 */
#include "engine/ZE_ParticleGenerator.h"

#include "engine/ZE_Actions.h"
#include "engine/ZE_Hold.h"
#include "engine/ZE_Sprite.h"
#include "engine/ZE_Util.h"

ZE_ParticleGenerator::ZE_ParticleGenerator(std::string path, ZE_Display* display, int count,
                                           ZE_Sprite* shareFrom)
    : totalParticles(count), particles(new ZE_Sprite*[count > 0 ? count : 0])
{
    // Only particle 0 can load the sheet; every other particle shares it, so a pool loads its
    // picture at most once. All particles get collision type 1 (box only). A count of 0 or less
    // leaves an empty pool.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            particles[i] = new ZE_Sprite("", display, 0, 0, particles[0], 1);
        else if (shareFrom)
            particles[i] = new ZE_Sprite("", display, 0, 0, shareFrom, 1);
        else
            particles[i] = new ZE_Sprite(path, display, 0, 0, nullptr, 1);
    }
    // reset() also centres each particle's pivot on its frame and disables it, so nothing shows
    // until an emission.
    reset();
}

ZE_ParticleGenerator::~ZE_ParticleGenerator()
{
    // Particle 0 may own the sheet the others share: it goes last.
    for (int i = totalParticles - 1; i >= 0; --i)
        delete particles[i];
    delete[] particles;
}

void ZE_ParticleGenerator::start(float x, float y, int generateTime, int emissions)
{
    status = GENERATING;
    this->generateTime = generateTime;
    emissionsLeft = emissions;
    sourceX = x;
    sourceY = y;
}

void ZE_ParticleGenerator::setSource(float x, float y)
{
    sourceX = x;
    sourceY = y;
}

void ZE_ParticleGenerator::setGenerateTime(int t)
{
    generateTime = t;
    generateCounter = 0;
    ready = true;
}

void ZE_ParticleGenerator::setParticleATime(int n)
{
    particleATime = n;
}

void ZE_ParticleGenerator::setStartScale(float sx, float sy)
{
    startScaleX = sx;
    startScaleY = sy;
}

void ZE_ParticleGenerator::setScaleStep(float sx, float sy)
{
    scaleStepX = sx;
    scaleStepY = sy;
}

void ZE_ParticleGenerator::setStartSpeed(float sx, float sy)
{
    startSpeedX = sx;
    startSpeedY = sy;
}

void ZE_ParticleGenerator::setAcceleration(float ax, float ay)
{
    accelerationX = ax;
    accelerationY = ay;
}

void ZE_ParticleGenerator::setScrollXYP(float* sx, float* sy)
{
    for (int i = 0; i < totalParticles; ++i) {
        particles[i]->setScrollXP(sx);
        particles[i]->setScrollYP(sy);
    }
}

void ZE_ParticleGenerator::run()
{
    for (int i = 0; i < totalParticles; ++i) {
        ZE_Sprite* p = particles[i];
        p->ZE_Sprite::run();
        if (!p->getEnable())
            continue;
        // Fading starts only once life has reached 0, and a particle is disabled when its alpha
        // reads exactly 0. With the defaults (life 10, alpha 255, step 1), a particle lives 10
        // runs, then fades over 255 more and is disabled about 265 runs after its emission.
        if (p->getLife() == 0)
            p->setAlpha(static_cast<unsigned char>(p->getAlpha() - alphaStep));
        if (p->getAlpha() == 0)
            p->setEnable(false);
        if (p->getLife() > 0)
            p->setLife(p->getLife() - 1);
        p->setScaleX(p->getScaleX() + scaleStepX);
        p->setScaleY(p->getScaleY() + scaleStepY);
    }
    if (status != GENERATING)
        return;
    // After an emission, generateCounter climbs by one per run, and emission happens on the run
    // where it equals generateTime. With the default of 2, a running generator emits every second
    // run.
    if (!ready) {
        ++generateCounter;
        if (generateCounter == generateTime)
            ready = true;
        if (!ready)
            return;
    }
    ready = false;
    generateCounter = 0;
    int emitted = 0;
    // Idle particles are taken in index order. particleATime caps how many one emission sets
    // loose, and 0 or less takes every idle one. The sprite setters used below only take effect in
    // free motion or with no animation running.
    for (int i = 0; i < totalParticles; ++i) {
        ZE_Sprite* p = particles[i];
        if (p->getEnable())
            continue;
        if (randomEnable) {
            // Two draws per axis: a spread of +-0.01 x the start speed, triangular around 0.
            const float rx = ZE_Util::random(100) / 10000.0f - ZE_Util::random(100) / 10000.0f;
            const float ry = ZE_Util::random(100) / 10000.0f - ZE_Util::random(100) / 10000.0f;
            p->setSpeedX(rx * startSpeedX);
            p->setSpeedY(ry * startSpeedY);
        } else {
            p->setSpeedX(startSpeedX);
            p->setSpeedY(startSpeedY);
        }
        p->setAccelerationX(accelerationX);
        p->setAccelerationY(accelerationY);
        p->setCurrentFrame(currentFrame);
        p->setX(sourceX);
        p->setY(sourceY);
        p->setEnable(true);
        p->setAlpha(startAlpha);
        p->setLife(startLife);
        p->setScaleX(startScaleX);
        p->setScaleY(startScaleY);
        ++emitted;
        if (particleATime > 0 && emitted == particleATime)
            break;
    }
    // An emission counts even when no particle was idle. emissionsLeft of 1 ends generation after
    // this one, and 0 or less never reaches 1, so the generator then emits until reset(). For
    // example, a start() with 3 emits three times.
    if (emissionsLeft == 1)
        status = 0;
    if (emissionsLeft > 0)
        --emissionsLeft;
}

void ZE_ParticleGenerator::draw()
{
    // All particles show frames of one sheet: one batch.
    ZE_Hold hold;
    for (int i = 0; i < totalParticles; ++i)
        particles[i]->ZE_Sprite::draw();
}

void ZE_ParticleGenerator::reset()
{
    ready = true;
    randomEnable = false;
    sourceX = sourceY = 0;
    startScaleX = startScaleY = 1.0f;
    accelerationX = accelerationY = 0;
    startSpeedX = startSpeedY = 0;
    startAlpha = 255;
    alphaStep = 1;
    scaleStepX = scaleStepY = 0;
    startLife = 10;
    currentFrame = 0;
    generateCounter = 0;
    generateTime = 2;
    emissionsLeft = 0;
    particleATime = 1;
    status = 0;
    for (int i = 0; i < totalParticles; ++i) {
        ZE_Sprite* p = particles[i];
        p->ZE_Sprite::reset();
        p->setEnable(false);
        // Integer halves: a 5 by 3 frame pivots at (2, 1).
        p->setCenterX(static_cast<float>(p->getWidth() / 2));
        p->setCenterY(static_cast<float>(p->getHeight() / 2));
    }
}

int ZE_ParticleGenerator::countLive() const
{
    int live = 0;
    for (int i = 0; i < totalParticles; ++i)
        if (particles[i]->getEnable())
            ++live;
    return live;
}
