// Hidden objects: a large picture hides small objects, and a tray shows up to four of them at a
// time. An object is found once its thumbnail has come into the tray; a found picture is
// celebrated and the next of fourteen follows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/world.h"

namespace shell {
class HandHint;
}

namespace activities {

/// The first run of decimal digits in `name` ("starfish (12)" gives "12"); empty when it has
/// none.
std::string firstDigits(std::string_view name);

/// The screen's one manager: it takes every press itself through a ray at the pointer and acts
/// on the tag of what it hits.
class hiddenObjScript : public engine::Script<hiddenObjScript> {
public:
    engine::Ref<engine::GameObject> selectPieces;
    const engine::Sprite* spTexture = nullptr;
    engine::Ref<engine::PolygonCollider2D> col1;
    std::vector<int> totalHidden;
    int whichImg = 0;
    int cntHidden = 0;
    engine::Ref<shell::HandHint> hint;
    bool isHintShown = false;
    engine::Ref<engine::SpriteRenderer> sprHintBtn;
    std::vector<engine::Ref<engine::SpriteRenderer>> AllObjects;
    std::vector<const engine::Sprite*> NxtBtnImg;
    std::vector<engine::Ref<engine::SpriteRenderer>> bottomObjs;
    std::vector<const engine::Sprite*> sprBottom1, sprBottom2, sprBottom3, sprBottom4, sprBottom5,
        sprBottom6, sprBottom7, sprBottom8, sprBottom9, sprBottom10, sprBottom11, sprBottom12,
        sprBottom13, sprBottom14;
    std::vector<engine::Vec3> PosBottom;
    std::string resultString;
    int totalVisible = 0;
    int whichBottomDone = 0;
    std::string tagpartsName;
    std::vector<std::string> bottomName;
    std::vector<std::string> bottomNameExtract;
    engine::Template prefbEvent;
    engine::Template prefbFull;
    const engine::AudioClip* sndVocal = nullptr;

    hiddenObjScript();

    void start() override;
    void update() override;

    void ShowHints();
    void HideHints();
    void showNxtImg();

private:
    void ResetSceneData();
    void ShowDiffData();
    void startVocal();

    void onHiddenPart(engine::GameObject& part);
    /// The thumbnails of picture `img`, or null outside 0 to 13.
    const std::vector<const engine::Sprite*>* thumbnailsOf(int img) const;
    /// The number of objects the current picture hides, held to what the tray can show.
    int hiddenHere() const;
};

}  // namespace activities
