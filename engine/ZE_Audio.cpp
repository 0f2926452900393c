/*
 * Owns the audio chain: one stereo voice, one mixer feeding it and two pools of sample instances,
 * for sounds and for music, attached to that mixer. The constructor builds them in that order and
 * stops the game on any failure; the destructor tears them down in reverse. Instances are made
 * without a sample, so callers attach one before playing.
 */
#include "engine/ZE_Audio.h"

#include "engine/ZE_Display.h"
#include "engine/ZE_Util.h"

#include <allegro5/allegro_audio.h>

namespace {
// Fills a pool of instances attached to the mixer, or ends the game with the right message.
void createInstances(ALLEGRO_DISPLAY* parent, ALLEGRO_MIXER* mixer,
                     ALLEGRO_SAMPLE_INSTANCE** pool, int count, const char* createError,
                     const char* attachError)
{
    for (int i = 0; i < count; ++i) {
        // No sample yet; one is set on the instance when a sound plays.
        pool[i] = al_create_sample_instance(nullptr);
        if (!pool[i])
            ZE_Util::fatalError(parent, createError);
        if (!al_attach_sample_instance_to_mixer(pool[i], mixer))
            ZE_Util::fatalError(parent, attachError);
    }
}
}  // namespace

ZE_Audio::~ZE_Audio()
{
    // What plays through the mixer goes first, then the mixer, then the voice it feeds.
    for (int i = 0; i < totalSoundInstances; ++i)
        al_destroy_sample_instance(soundInstances[i]);
    for (int i = 0; i < totalMusicInstances; ++i)
        al_destroy_sample_instance(musicInstances[i]);
    delete[] soundInstances;
    delete[] musicInstances;
    al_destroy_mixer(mixer);
    al_destroy_voice(voice);
}

ZE_Audio::ZE_Audio(ZE_Display* display, int sounds, int musics)
    : voice(nullptr), mixer(nullptr), soundInstances(nullptr), musicInstances(nullptr),
      totalSoundInstances(0), totalMusicInstances(0)
{
    // With no display the error box has no parent window.
    ALLEGRO_DISPLAY* parent = display ? display->getDisplay() : nullptr;
    if (!al_install_audio())
        ZE_Util::fatalError(parent, "Failed to initialize audio!");
    voice = al_create_voice(44100, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
    if (!voice)
        ZE_Util::fatalError(parent, "Failed to initialize voice!");
    // Same rate as the voice, in float samples, so the mixer can be attached to it.
    mixer = al_create_mixer(44100, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    if (!mixer)
        ZE_Util::fatalError(parent, "Failed to initialize mixer!");
    if (!al_attach_mixer_to_voice(mixer, voice))
        ZE_Util::fatalError(parent, "Failed to attach mixer to voice!");

    // The counts are kept so the destructor frees exactly as many instances as were made.
    totalSoundInstances = sounds;
    totalMusicInstances = musics;
    soundInstances = new ALLEGRO_SAMPLE_INSTANCE*[sounds];
    musicInstances = new ALLEGRO_SAMPLE_INSTANCE*[musics];
    createInstances(parent, mixer, soundInstances, sounds,
                    "Failed to create sample instance for sounds!",
                    "Failed to attach sounds sample instance to mixer!");
    createInstances(parent, mixer, musicInstances, musics,
                    "Failed to create sample instance for musics!",
                    "Failed to attach musics sample instance to mixer!");
}
