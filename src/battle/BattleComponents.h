#pragma once

/// Registers the component kinds of this part of the game with the engine, so scene files can
/// name them, and adds the templates it generates in code. Runs once, before scene files load.
void RegisterBattleComponents();

/// Adds (again) the generated templates: the 110 magics, the 10 hero magics, the 150 monsters,
/// the score number and the spark. For a boot that follows an emptying of the resources.
void AddBattleTemplates();
