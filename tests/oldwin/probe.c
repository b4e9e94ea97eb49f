/* A library of nothing but a marker, for the tests to load, find by address and unload. */
__declspec(dllexport) int OldWindowsProbeMarker(void) { return 42; }
