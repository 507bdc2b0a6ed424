// The player's two volumes: music and effects scale their own sources only, apply to what already
// plays, and are remembered on the device for the next start.
#include <gtest/gtest.h>

#include "platform/engine/audio.h"
#include "testkit/testkit.h"

namespace {

struct Sources {
    engine::AudioSource* music;
    engine::AudioSource* effects;
};

Sources makeSources(testkit::Game& game) {
    engine::Assets& assets = game.engine().assets();
    const engine::AudioClip* clip = assets.addClip({"test/loop", 5, "", false});
    engine::GameObject& o = game.world().createObject("Speakers");
    auto& music = o.addComponent<engine::AudioSource>();
    music.group = engine::AudioGroup::Music;
    music.volume = 0.5f;
    music.clip = clip;
    music.loop = true;
    auto& effects = o.addComponent<engine::AudioSource>();
    effects.volume = 0.8f;
    effects.clip = clip;
    return {&music, &effects};
}

float volumeOf(testkit::Game& game, size_t index) {
    return game.backend().recorder().played().at(index).volume;
}

}  // namespace

TEST(AudioMix, MusicAndEffectsHaveTheirOwnRememberedVolumes) {
    testkit::TempDir data;
    {
        testkit::Game game(testkit::GameOptions::bare(data.path().string()));
        Sources s = makeSources(game);
        s.music->play();
        s.effects->playOneShot(s.effects->clip, 0.5f);
        EXPECT_FLOAT_EQ(volumeOf(game, 0), 0.5f);
        EXPECT_FLOAT_EQ(volumeOf(game, 1), 0.4f);

        // What plays follows at once: the music at 40 %, the effects untouched, then muted.
        game.engine().setVolume(engine::AudioGroup::Music, 40);
        EXPECT_FLOAT_EQ(volumeOf(game, 0), 0.2f);
        EXPECT_FLOAT_EQ(volumeOf(game, 1), 0.4f);
        game.engine().setVolume(engine::AudioGroup::Effects, 0);
        EXPECT_FLOAT_EQ(volumeOf(game, 1), 0.f);
        game.engine().setVolume(engine::AudioGroup::Effects, 250);  // clamped to full
        EXPECT_FLOAT_EQ(volumeOf(game, 1), 0.4f);
        game.engine().setVolume(engine::AudioGroup::Effects, 30);
    }
    // The next start plays at the volumes the player left.
    testkit::Game again(testkit::GameOptions::bare(data.path().string()));
    Sources s = makeSources(again);
    s.music->play();
    s.effects->play();
    EXPECT_FLOAT_EQ(volumeOf(again, 0), 0.2f);
    EXPECT_FLOAT_EQ(volumeOf(again, 1), 0.24f);
}
