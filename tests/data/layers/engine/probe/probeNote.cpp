#include "base/myApplBase.h"
#include "base/myQTAppl.h"
