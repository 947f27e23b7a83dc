#include "engine/baseGame.h"
#include "view/gBoard.h"
