#pragma once
// The running level as the actors see it: each call goes to the level that
// runs now (GameLevel::Current), and does nothing while none runs.
class LevelContext;

// The one context of the process, for the start-up to install.
LevelContext& GameLevelContext();
