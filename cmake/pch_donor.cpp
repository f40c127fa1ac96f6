// The one source of a target that builds a precompiled header for the others
// (vudadi_pch_qt, vudadi_pch_qt_tests in cmake/VudadiTargets.cmake).
