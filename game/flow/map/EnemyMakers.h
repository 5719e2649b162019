#pragma once
// The map names of the turrets, flyers, crawlers, fish, eyes, wall turrets
// and wind mouths, entered in the creature table.
struct ActorMakers;

void AddEnemyMakers(ActorMakers& makers);
