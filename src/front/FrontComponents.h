#pragma once

/// Registers the component kinds of this part of the game with the engine, so scene files can
/// name them. Runs once, before scene files load.
void RegisterFrontComponents();
