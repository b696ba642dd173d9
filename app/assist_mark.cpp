// The assist's mark: while any of its switches is on, the status line says
// so, small, in the corner right of the stage's name, where none of its own
// texts reach. Drawn after the game frame by the program that shows it, so
// no frame of the game changes with it.
#include "app/assist_mark.h"

#include "hud/hud.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "stage/run_kind.h"

void DrawAssistMark()
{
    if (!RunIsAssisted(CurrentRunKind)) return;
    if (SceneId != Title && SceneId != WorldIntro && SceneId != Play) return;
    KitDrawFormattedText(458, 44, 1, 1, KitColourValue(255, 214, 0), HudFont, "ASSIST");
}
