#include "engine/baseGame.h"
#include "store/zuDB.h"
