ModBus value	Cmd	Description	To applicate to
