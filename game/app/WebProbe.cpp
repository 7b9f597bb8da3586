// What the browser test asks the running game in the web build.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelManager.h"

// 1 when the catalogue level (such as "1-1") is won in the progress the game
// holds, 0 when not, -1 when there is no such level.
extern "C" EMSCRIPTEN_KEEPALIVE int quadrelle_web_level_won(const char* args) {
    namespace LM = Tarn::LevelManager;
    for (auto& g : LM::LevelManager::Config().Groups())
        for (auto& l : g->Levels())
            if (l->Args() == args) return l->IsComplete() ? 1 : 0;
    return -1;
}
#endif
