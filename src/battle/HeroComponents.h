#pragma once

/// Registers the heroes' component kinds with the engine, so scene files can name them. Runs
/// once, before scene files load.
void RegisterHeroComponents();
