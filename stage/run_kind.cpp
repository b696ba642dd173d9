/*
 * Defines the shared run kind, whose member defaults give an unassisted game.
 */
#include "stage/run_kind.h"

RunKind CurrentRunKind;
