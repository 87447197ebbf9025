#include "engine/core/World.h"
int main() {
    engine::World world;
    world.Step(0.016f);
    return 0;
}
