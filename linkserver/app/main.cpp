#include "LumoServerMain.h"

int main(int argc, char **argv)
{
    return LumoServerMain(argc, argv, CServerOperations::Program());
}
