/* The plug-in library is assembled from the static framework libraries;
 * this translation unit only gives the shared library target a source. */
