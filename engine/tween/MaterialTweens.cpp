/*
 * Builds tweens for the colour or the alpha of one named material property, with the name copied
 * into the closures that read and write it.
 */
#include "engine/tween/MaterialTweens.h"

namespace engine::Tweens {

Tween MaterialColor(Material& material, std::string property, Color to, float duration) {
    Material* m = &material;
    return To<Color>(m, [m, property] { return m->GetColor(property); },
                     [m, property](Color c) { m->SetColor(property, c); }, to, duration);
}

Tween MaterialFade(Material& material, std::string property, float alpha, float duration) {
    Material* m = &material;
    return To<float>(m, [m, property] { return m->GetColor(property).a; },
                     [m, property](float a) {
                         // Reads the colour afresh on each write, so changes made elsewhere to
                         // red, green and blue survive the fade.
                         Color c = m->GetColor(property);
                         c.a = a;
                         m->SetColor(property, c);
                     },
                     alpha, duration);
}

}  // namespace engine::Tweens
