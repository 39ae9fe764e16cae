/* Debian's xfoil switches gfortran's floating-point traps on and then dies
   with SIGFPE while paneling when it runs from a script. Preloaded, this
   takes the place of the runtime's switch and leaves the traps off. */
void _gfortran_set_fpe(int traps) { (void)traps; }
