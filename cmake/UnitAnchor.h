// Included before every source file of a module library (see cmake/SquadModules.cmake). The build
// names each file's anchor in SQUAD_UNIT_ANCHOR; the module's generated unit table refers to every
// anchor, so linking the table links every file of the module, and with it every component and
// type the files register during static initialisation.
#ifdef SQUAD_UNIT_ANCHOR
extern "C" {
extern const char SQUAD_UNIT_ANCHOR;
const char SQUAD_UNIT_ANCHOR = 0;
}
#endif
