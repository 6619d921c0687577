#include "shell/model/shellstate.h"
