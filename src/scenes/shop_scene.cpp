/** @file shop_scene.cpp Building the gem shop scene. */
#include "scenes/shop_scene.h"

#include "scenes/dev_shortcuts.h"
#include "scenes/menu_widgets.h"
#include "scenes/palette.h"

namespace quill::scenes {

void BuildShopScene(engine::Scene& scene) {
    // Cash packs are priced in the money of the city the player came from.
    const MenuScreen screen = BuildMenuScreen(scene, "ShopCanvas", palette::ShopBackground, "Gem Shop");
    AddShopTestButtons(*screen.canvas, *screen.wallet);
}

}  // namespace quill::scenes
