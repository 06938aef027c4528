#pragma once

/// Registers the component kinds of this part of the game with the engine, so scene files can
/// name them. Runs once, before scene files load.
void RegisterBattleComponents();

/// Adds the generated templates: the 110 magics, the 10 hero magics, the 150 monsters, the
/// score number and the spark. Runs on every boot, since the resources may have been emptied.
void AddBattleTemplates();
