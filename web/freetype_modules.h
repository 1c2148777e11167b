/*
 * The FreeType modules of the web build: the game draws its text in one TrueType font, so
 * only the TrueType driver, its tables, the auto-hinter and the anti-aliasing renderer are
 * registered (scripts/web puts this file in place of FreeType's own module list). What is
 * not registered is left out of the page by the linker.
 */

FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )

/* EOF */
