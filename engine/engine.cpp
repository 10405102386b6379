// Game engine: placeholder translation unit until the engine's sources land.
namespace tarvelo {}
