// The resource objects of this library are pulled in by Q_INIT_RESOURCE calls in the code that uses
// them; this unit only gives the library a source of its own.
